// The level passwords: the table's invariants, dialling every code on the title's page, and the lookup.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/passwords.h"
#include "game/state.h"
#include "screens/password.h"
#include "support/screenplay.h"

using namespace screenplay;

TEST(PasswordTable, ThirtyFourDistinctCodesOfLettersThatOpenNothingAtFirst)
{
    std::set<std::vector<int32_t>> codes;
    for (int n = 0; n < LevelCount; ++n) {
        SCOPED_TRACE(n);
        std::vector<int32_t> code(PasswordTable[n], PasswordTable[n] + PasswordLength);
        for (int32_t letter : code) {
            EXPECT_GE(letter, 1);
            EXPECT_LE(letter, 26);
        }
        EXPECT_NE(code, std::vector<int32_t>(PasswordLength, 1));  // the page's initial letters
        EXPECT_EQ(PasswordTable[n][5], 0);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), static_cast<size_t>(LevelCount));
}

namespace {

class PasswordPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string why;
        if (!openScene(160, 120, &why))
            GTEST_SKIP() << why;
        restart();
    }
    void TearDown() override { closeScene(); }

    // From the carousel on entry 0: two RIGHT steps to entry 2, then SPACE.
    static void openPasswordPage()
    {
        ASSERT_TRUE(game.inTitle && game.mainView);
        for (int i = 0; i < 2; ++i) {
            tap(VkRight);
            nextFrame(300.0);
        }
        ASSERT_EQ(game.menuIndex, 2);
        tap(VkSpace);
        ASSERT_FALSE(game.mainView);
    }

    static void expectIntroOf(int level)
    {
        EXPECT_FALSE(game.inTitle);
        EXPECT_TRUE(game.showIntro);
        EXPECT_EQ(game.level, level);
        nextFrame();  // the intro's frame loads the level
        const LevelStart s = levelStart(level);
        EXPECT_EQ(game.cols, s.cols);
        EXPECT_EQ(game.rows, s.rows);
        EXPECT_EQ(game.cellX, s.startX);
        EXPECT_EQ(game.cellZ, s.startZ);
    }

    // The final screen reached by a win of the last level, then SPACE back to the title.
    static void finishTheGame()
    {
        game.inTitle = false;
        game.showIntro = true;
        game.level = LevelCount;
        nextFrame();
        tap(VkSpace);
        ASSERT_TRUE(game.inTitle);
        ASSERT_EQ(game.level, LevelCount);
    }
};

}  // namespace

TEST_F(PasswordPage, FirstOpenedItShowsFiveAsWithTheCursorOnTheFirst)
{
    openPasswordPage();
    for (int k = 0; k < PasswordLength; ++k)
        EXPECT_EQ(game.letters[k] + 1, 1);
    EXPECT_EQ(game.letterCursor, 0);
}

TEST_F(PasswordPage, EveryCodeDialledLeadsToItsOwnLevelsIntroAlsoAfterTheFinalScreen)
{
    for (bool afterFinal : {false, true}) {
        for (int n = 0; n < LevelCount; ++n) {
            SCOPED_TRACE(testing::Message() << "level " << n << (afterFinal ? " after the final screen" : ""));
            // A new game, but the letters live for the whole run: each code is dialled from the one before.
            int32_t letters[5];
            std::copy(game.letters, game.letters + 5, letters);
            restart(now() + 1000.0);
            std::copy(letters, letters + 5, game.letters);
            if (afterFinal)
                finishTheGame();
            openPasswordPage();
            dialPassword(PasswordTable[n]);
            for (int k = 0; k < PasswordLength; ++k)
                EXPECT_EQ(game.letters[k] + 1, PasswordTable[n][k]);
            tap(VkSpace);
            expectIntroOf(n);
        }
    }
}

TEST_F(PasswordPage, StepsWrapAroundTheAlphabetAndTheSlots)
{
    struct Case { const char* name; int32_t letter, cursor; int key; int32_t letterAfter, cursorAfter; };
    const Case cases[] = {
        {"UP on Z gives A",                 25, 0, VkUp,    0,  0},
        {"DOWN on A gives Z",                0, 0, VkDown,  25, 0},
        {"RIGHT on the fifth slot",          0, 4, VkRight, 0,  0},
        {"LEFT on the first slot",           0, 0, VkLeft,  0,  4},
    };
    openPasswordPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.letterCursor = c.cursor;
        game.letters[c.cursor] = c.letter;
        nextFrame(200.0);
        press(c.key);
        nextFrame();
        release(c.key);
        EXPECT_EQ(game.letters[c.cursor], c.letterAfter);
        EXPECT_EQ(game.letterCursor, c.cursorAfter);
    }
}

TEST_F(PasswordPage, AHeldKeyStepsOncePer150MsAndUpWinsOverDown)
{
    openPasswordPage();
    nextFrame(200.0);
    const double t = now();
    press(VkUp);
    press(VkDown);
    frameAt(t);
    EXPECT_EQ(game.letters[0], 1);
    frameAt(t + 149.0);  // still too early to take the next step
    EXPECT_EQ(game.letters[0], 1);
    frameAt(t + 150.0);  // the delay has passed: ready again at the end of this frame
    frameAt(t + 151.0);
    EXPECT_EQ(game.letters[0], 2);
    release(VkUp);
    release(VkDown);
}

TEST_F(PasswordPage, ACodeThatMatchesNothingChangesNothing)
{
    const int32_t nearMiss[5] = {PasswordTable[3][0], PasswordTable[3][1], PasswordTable[3][2],
                                 PasswordTable[3][3], PasswordTable[3][4] % 26 + 1};
    const int32_t fiveAs[5] = {1, 1, 1, 1, 1};
    for (const int32_t* code : {nearMiss, fiveAs}) {
        restart(now() + 1000.0);
        game.level = 0;
        game.inputLocked = true;
        openPasswordPage();
        dialPassword(code);
        tap(VkSpace);
        EXPECT_TRUE(game.inTitle);
        EXPECT_TRUE(game.mainView);
        EXPECT_EQ(game.menuIndex, 2);
        EXPECT_EQ(game.level, 0);
        EXPECT_FALSE(game.showIntro);
        EXPECT_TRUE(game.inputLocked);
        EXPECT_FALSE(checkPassword());
    }
}

TEST_F(PasswordPage, ClosingTheHelpOrCreditsPageWithAValidCodeStaysOnTheTitle)
{
    for (int page : {0, 1}) {
        SCOPED_TRACE(page == 0 ? "help page" : "credits page");
        restart(now() + 1000.0);
        openPasswordPage();
        dialPassword(PasswordTable[20]);
        // Closing the password page with SPACE would take the code; leave with a near miss instead.
        game.letters[0] = (game.letters[0] + 1) % 26;
        tap(VkSpace);
        ASSERT_TRUE(game.inTitle);
        game.letters[0] = PasswordTable[20][0] - 1;
        // Turn to the page and open and close it.
        while (game.menuIndex != page) {
            tap(VkLeft);
            nextFrame(300.0);
        }
        tap(VkSpace);
        ASSERT_FALSE(game.mainView);
        tap(VkSpace);
        EXPECT_TRUE(game.inTitle);
        EXPECT_TRUE(game.mainView);
        EXPECT_EQ(game.level, 20);
        EXPECT_TRUE(game.showIntro);
        // The fourth entry is still a new game: level 0 in play from its start, with no intro between.
        while (game.menuIndex != 3) {
            tap(VkLeft);
            nextFrame(300.0);
        }
        tap(VkSpace);
        EXPECT_EQ(currentScreen(), Screen::Playing);
        EXPECT_EQ(game.level, 0);
        const LevelStart s = levelStart(0);
        EXPECT_EQ(game.cellX, s.startX);
        EXPECT_EQ(game.cellZ, s.startZ);
    }
}

// Typing: a letter sets the selected slot and moves on, Backspace steps back, Enter confirms; one letter per
// press however fast the presses come and however long a key is held.
TEST_F(PasswordPage, TypedLettersFillTheSlotsBackspaceStepsBackAndEnterConfirms)
{
    struct Case {
        const char* name;
        const char* keys;       // letters typed, '<' Backspace, each one frame down and one frame up
        const char* letters;    // the five slots after it, from AAAAA with the cursor on the first
        int32_t cursor;
    };
    const Case cases[] = {
        {"five letters",              "KESOV",    "KESOV", 0},  // past the fifth slot the cursor wraps round
        {"two letters",               "ZQ",       "ZQAAA", 2},
        {"one letter twice",          "MMM",      "MMMAA", 3},
        {"a sixth overwrites",        "KESOVR",   "RESOV", 1},
        {"Backspace steps back",      "KE<X",     "KXAAA", 2},
        {"Backspace from the first",  "<M",       "AAAAM", 0},
        {"Backspace changes nothing", "<<<",      "AAAAA", 2},
        {"a mistake put right",       "MOLUX<T",  "MOLUT", 0},
    };
    openPasswordPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t& letter : game.letters)
            letter = 0;
        game.letterCursor = 0;
        nextFrame(200.0);
        // As fast as frames come: a key down for one frame and up the next, no wait between letters.
        for (const char* key = c.keys; *key; ++key) {
            const int code = *key == '<' ? VkBack : VkA + (*key - 'A');
            if (code == VkBack)
                nextFrame(200.0);  // Backspace is a step as LEFT is, one per 150 ms
            tap(code, 1.0);
        }
        std::string letters;
        for (int32_t letter : game.letters)
            letters += static_cast<char>('A' + letter);
        EXPECT_EQ(letters, c.letters);
        EXPECT_EQ(game.letterCursor, c.cursor);
    }

    // A letter held down types once, and again only after it has come up.
    for (int32_t& letter : game.letters)
        letter = 0;
    game.letterCursor = 0;
    press(VkA + ('B' - 'A'));
    for (int frame = 0; frame < 30; ++frame)
        nextFrame(50.0);
    release(VkA + ('B' - 'A'));
    nextFrame();
    EXPECT_EQ(game.letters[0], 1);
    EXPECT_EQ(game.letters[1], 0);
    EXPECT_EQ(game.letterCursor, 1);

    // Enter takes the typed code as SPACE does.
    for (int32_t& letter : game.letters)
        letter = 0;
    game.letterCursor = 0;
    for (int k = 0; k < PasswordLength; ++k)
        tap(VkA + PasswordTable[4][k] - 1, 1.0);
    tap(VkReturn);
    expectIntroOf(4);
}

// Enter is the password page's alone: on the carousel and on the other pages it does nothing.
TEST_F(PasswordPage, EnterConfirmsOnlyOnThePasswordPage)
{
    for (int entry : {0, 1, 2, 3}) {
        SCOPED_TRACE(entry);
        restart(now() + 1000.0);
        while (game.menuIndex != entry) {
            tap(VkLeft);
            nextFrame(300.0);
        }
        tap(VkReturn);
        EXPECT_TRUE(game.inTitle);
        EXPECT_TRUE(game.mainView) << "Enter opened the entry";
        if (entry == 3)
            continue;
        tap(VkSpace);
        ASSERT_FALSE(game.mainView);
        tap(VkReturn);
        EXPECT_EQ(game.mainView, entry == 2) << "Enter closed the page";
    }
}
