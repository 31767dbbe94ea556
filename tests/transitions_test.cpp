// The map of all screens: every transition between them, driven by keys and the clock through drawFrame.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "game/levels.h"
#include "game/passwords.h"
#include "game/screen.h"
#include "game/state.h"
#include "support/screenplay.h"

using namespace screenplay;

namespace {

// The value is a whole number that a float holds exactly, so the check of actionTime against
// static_cast<float>(T) loses nothing to rounding.
constexpr double T = 10000.0;  // the time at which every row's trigger starts

// Sets the five letters to a level's code. The table counts letters from 1 and game.letters from
// 0, so a table value of 1 is dialled as 0. Call it after staging the page: the UP and DOWN rows
// expect staging to start the letters at 0, so a code dialled earlier would be lost.
void dialled(int level)
{
    for (int k = 0; k < 5; ++k)
        game.letters[k] = PasswordTable[level][k] - 1;
}

// Entry 0 leads to help, 1 to credits, 2 to the password page and 3 to a new game. The screen is
// left at ScreenStage's default, the carousel.
void onCarousel(int entry)
{
    ScreenStage s;
    s.entry = entry;
    stage(s, T);
}

// Any entry other than 0 or 1 gives the password page. The entry itself is not handed to the
// stage, yet rows 6 and 9 expect menuIndex 1 and 2 after closing a page, so staging has to set it
// from the screen.
void onPage(int entry)
{
    ScreenStage s;
    s.screen = entry == 0 ? Screen::Help : entry == 1 ? Screen::Credits : Screen::Password;
    stage(s, T);
}

void inPlay(int level)
{
    ScreenStage s;
    s.screen = Screen::Playing;
    s.level = level;
    stage(s, T);
}

// The pause menu's entries are 0 resume, 1 restart, 2 back (takes back a push) and 3 title.
void paused(int level, int entry)
{
    ScreenStage s;
    s.screen = Screen::Paused;
    s.level = level;
    s.entry = entry;
    stage(s, T);
}

void onIntro(int level)
{
    ScreenStage s;
    s.screen = Screen::Intro;
    s.level = level;
    stage(s, T);
}

// No level is given here; row 19 still expects game.level to be LevelCount, so that too must come
// from staging this screen.
void onFinal()
{
    ScreenStage s;
    s.screen = Screen::Final;
    stage(s, T);
}

// The rows' functions are plain pointers made from lambdas without captures, so the key that
// besideExit finds has to reach the trigger through a global.
int exitKey = 0;

// Puts the ball on a floor cell beside the level's exit and notes the arrow that rolls onto it.
void besideExit()
{
    // Each line holds the offset from the exit to the ball's cell and the arrow that goes the
    // opposite way. With {-1, 0, VkRight} the ball stands one x below the exit, and RIGHT raises x
    // by one.
    static const int dirs[4][3] = {{-1, 0, VkRight}, {1, 0, VkLeft}, {0, -1, VkDown}, {0, 1, VkUp}};
    for (uint32_t x = 0; x < game.cols; ++x)
        for (uint32_t z = 0; z < game.rows; ++z) {
            // The grid is stored by x with a fixed stride of BoardSize, whatever the level's own
            // size: cell (2, 3) is at 2 * BoardSize + 3.
            if (game.grid[x * BoardSize + z] != Exit) continue;
            for (const auto& d : dirs) {
                // The sum is done in int because x and z are unsigned: 0 with an offset of -1 must
                // come out as -1 for the next check, not wrap to a huge number.
                const int fx = static_cast<int>(x) + d[0], fz = static_cast<int>(z) + d[1];
                // This has to come before the grid is read. A z of -1 would otherwise land in the
                // column before, or ahead of the array for x = 0.
                if (fx < 0 || fz < 0 || fx >= static_cast<int>(game.cols) || fz >= static_cast<int>(game.rows)) continue;
                if (game.grid[fx * BoardSize + fz] != Floor) continue;
                // The ball's place is kept twice, as a cell and as floats, and both must agree
                // before the move starts.
                game.cellX = static_cast<uint32_t>(fx);
                game.cellZ = static_cast<uint32_t>(fz);
                game.ballX = static_cast<float>(fx);
                game.ballZ = static_cast<float>(fz);
                exitKey = d[2];
                return;
            }
        }
    // This failure does not stop the row: exitKey keeps its old value and the trigger still runs,
    // so later failures in the same row may only follow from this one.
    ADD_FAILURE() << "level " << game.level << " has no exit with a floor cell beside it";
}

// One key held for one frame at T.
void keyAt(int key)
{
    // The key goes up only after the frame, so no frame has seen it released yet. That is why rows
    // can still find spaceLatch set right after a SPACE.
    press(key);
    frameAt(T);
    release(key);
}

// One transition of the map. The functions take no arguments and share state only through game,
// the clock and exitKey. The number that opens a name is the transition's place in the map;
// transition 1, the program's start, has a test of its own.
struct Row {
    const char* name;
    // All rows run in one scene, so this must set whatever the row depends on; the row before
    // leaves its state behind.
    void (*from)();     // the starting state
    void (*trigger)();  // keys and clock, through drawFrame
    Screen to;
    const float* light; // light 1's diffuse colour after the trigger
    // It runs before the keys are released and may draw frames of its own, but it must leave the
    // game on the row's screen, which is checked once more afterwards.
    void (*after)();    // the row's own effects, checked right after the trigger
};

const Row Rows[] = {
    {"2 carousel LEFT step", [] { onCarousel(0); },
     [] { keyAt(VkLeft); frameAt(T + 150.0); },
     Screen::Carousel, lightFull, [] {
         EXPECT_EQ(game.menuIndex, 1);
         EXPECT_FLOAT_EQ(game.carouselDir, 1.0f);
         EXPECT_FLOAT_EQ(game.carouselFrom, 0.0f);
         // A step lasts 300 on the clock and turns 90 degrees: 0 + 1 * 90 * 150 / 300 = 45.
         EXPECT_FLOAT_EQ(game.carouselAngle, 45.0f);  // halfway through the quarter turn
         EXPECT_FALSE(game.inputReady);
         EXPECT_FLOAT_EQ(game.actionTime, static_cast<float>(T));
     }},
    {"2 carousel LEFT step from entry 3 wraps to 0", [] { onCarousel(3); },
     [] { keyAt(VkLeft); frameAt(T + 150.0); },
     Screen::Carousel, lightFull, [] {
         EXPECT_EQ(game.menuIndex, 0);
         // Entry 3 stands at 270 degrees, so half a step gives 270 + 45 = 315, although menuIndex
         // is already 0.
         EXPECT_FLOAT_EQ(game.carouselAngle, 315.0f);  // runs on towards 360 ...
         frameAt(T + 300.0);
         EXPECT_FLOAT_EQ(game.carouselAngle, 0.0f);    // ... and then stands at 0
         EXPECT_TRUE(game.inputReady);
     }},
    {"3 carousel RIGHT step from entry 0 wraps to 3", [] { onCarousel(0); },
     [] { keyAt(VkRight); frameAt(T + 150.0); },
     Screen::Carousel, lightFull, [] {
         EXPECT_EQ(game.menuIndex, 3);
         EXPECT_FLOAT_EQ(game.carouselDir, -1.0f);
         EXPECT_FLOAT_EQ(game.carouselAngle, -45.0f);
         frameAt(T + 300.0);
         // The turn ends at -90, which is stored as 270, the resting angle of entry 3 (3 * 90).
         EXPECT_FLOAT_EQ(game.carouselAngle, 270.0f);
     }},
    {"4 carousel SPACE on entry 0 opens the help page", [] { onCarousel(0); }, [] { keyAt(VkSpace); },
     Screen::Help, lightDim, [] { EXPECT_TRUE(game.spaceLatch); }},
    {"4 carousel SPACE on entry 1 opens the credits page", [] { onCarousel(1); }, [] { keyAt(VkSpace); },
     Screen::Credits, lightDim, [] { EXPECT_TRUE(game.spaceLatch); }},
    {"4 carousel SPACE on entry 2 opens the password page", [] { onCarousel(2); }, [] { keyAt(VkSpace); },
     Screen::Password, lightDim, [] { EXPECT_TRUE(game.spaceLatch); }},
    // A new game: level 0 in play from its start, whatever the title was left holding.
    {"5 carousel SPACE on entry 3 starts level 0",
     [] { onCarousel(3); game.grid[0] = 7; },  // a mark that only a load of level 0 puts right
     [] { keyAt(VkSpace); },
     Screen::Playing, lightFull, [] {
         EXPECT_EQ(game.level, 0);
         EXPECT_TRUE(game.mainView);
         EXPECT_TRUE(game.spaceLatch);
         EXPECT_EQ(game.grid[0], Void);
     }},
    {"5 carousel SPACE on entry 3 after a code matched on closing a page starts level 0",
     [] { onCarousel(3); game.level = 12; game.showIntro = true; game.cellX = 3; },
     [] { keyAt(VkSpace); },
     Screen::Playing, lightFull, [] {
         EXPECT_EQ(game.level, 0);
         EXPECT_FALSE(game.showIntro);
         // The row planted cellX = 3, so finding level 0's start (1, 4) shows that the level was
         // loaded afresh.
         EXPECT_EQ(game.cellX, 1u);
         EXPECT_EQ(game.cellZ, 4u);
     }},
    {"5 carousel SPACE on entry 3 after the final screen starts level 0",
     [] { onCarousel(3); game.level = LevelCount; game.showIntro = true; game.grid[0] = 7; },
     [] { keyAt(VkSpace); },
     Screen::Playing, lightFull, [] {
         // LevelCount is one past the last level, so the number has to go back to 0 before a level
         // is loaded by it.
         EXPECT_EQ(game.level, 0);
         EXPECT_EQ(game.grid[0], Void);
     }},
    {"6 help page SPACE with level 9's code dialled", [] { onPage(0); dialled(9); }, [] { keyAt(VkSpace); },
     Screen::Carousel, lightFull, [] {
         // The code is checked on closing the help page too, not only the password page. A match
         // picks the level and sets showIntro, but the screen that follows is still the carousel.
         EXPECT_EQ(game.level, 9);
         EXPECT_TRUE(game.showIntro);
         EXPECT_FALSE(game.inputLocked);
         EXPECT_EQ(game.menuIndex, 0);
     }},
    {"6 credits page SPACE with nothing valid dialled", [] { onPage(1); game.inputLocked = true; },
     [] { keyAt(VkSpace); },
     Screen::Carousel, lightFull, [] {
         EXPECT_EQ(game.level, 0);
         EXPECT_FALSE(game.showIntro);
         EXPECT_TRUE(game.inputLocked);  // no match: checkPassword changes nothing
         EXPECT_EQ(game.menuIndex, 1);
     }},
    {"7 password page UP step", [] { onPage(2); }, [] { keyAt(VkUp); },
     Screen::Password, lightDim, [] {
         // UP goes to the next letter, from 0 to 1. The rows below cover the wraps: DOWN takes
         // letter 0 to 25, and LEFT takes the cursor from 0 to 4.
         EXPECT_EQ(game.letters[0], 1);
         EXPECT_FALSE(game.inputReady);
     }},
    {"7 password page DOWN step", [] { onPage(2); }, [] { keyAt(VkDown); },
     Screen::Password, lightDim, [] { EXPECT_EQ(game.letters[0], 25); }},
    {"7 password page RIGHT step", [] { onPage(2); }, [] { keyAt(VkRight); },
     Screen::Password, lightDim, [] { EXPECT_EQ(game.letterCursor, 1); }},
    {"7 password page LEFT step", [] { onPage(2); }, [] { keyAt(VkLeft); },
     Screen::Password, lightDim, [] { EXPECT_EQ(game.letterCursor, 4); }},
    {"8 password page SPACE with level 7's code", [] { onPage(2); dialled(7); }, [] { keyAt(VkSpace); },
     Screen::Intro, lightFull, [] {
         EXPECT_EQ(game.level, 7);
         EXPECT_TRUE(game.mainView);
         // The board is looked at one frame later, so this row does not insist that the level is
         // loaded within the frame that read the key.
         nextFrame();
         const LevelStart s = levelStart(7);
         EXPECT_EQ(game.cols, s.cols);
         EXPECT_EQ(game.cellX, s.startX);
         EXPECT_EQ(game.cellZ, s.startZ);
     }},
    {"9 password page SPACE with a code that matches nothing",
     [] { onPage(2); dialled(7); game.letters[4] = (game.letters[4] + 1) % 26; },
     [] { keyAt(VkSpace); },
     Screen::Carousel, lightFull, [] {
         // One wrong letter is enough for no match. The row moves the last letter on by one,
         // modulo 26 so that it stays a valid letter.
         EXPECT_EQ(game.level, 0);
         EXPECT_FALSE(game.showIntro);
         EXPECT_EQ(game.menuIndex, 2);
     }},
    {"10 intro SPACE still held from the screen before",
     [] { onIntro(1); game.spaceLatch = true; press(VkSpace); },
     [] { frameAt(T); },
     Screen::Intro, lightFull, [] { EXPECT_TRUE(game.spaceLatch); }},
    {"10 intro SPACE, a fresh press", [] { onIntro(1); },
     [] { frameAt(T); keyAt(VkSpace); },
     Screen::Playing, lightFull, [] {
         // The trigger first draws a frame with SPACE up, which makes the press a fresh one; the
         // press then sets the latch again.
         EXPECT_TRUE(game.spaceLatch);
         const LevelStart s = levelStart(1);
         EXPECT_EQ(game.cellX, s.startX);
         EXPECT_EQ(game.cellZ, s.startZ);
         EXPECT_FALSE(game.moving);
     }},
    {"10 intro frames keep the board its entry loaded", [] { onIntro(1); game.grid[0] = 7; },
     [] { frameAt(T); frameAt(T + 17.0); keyAt(VkSpace); },
     Screen::Playing, lightFull, [] { EXPECT_EQ(game.grid[0], 7); }},  // no frame of the intro loaded it again
    {"11 playing SPACE pauses", [] { inPlay(0); }, [] { keyAt(VkSpace); },
     Screen::Paused, lightDim, [] {
         EXPECT_EQ(game.menuIndex, 0);
         EXPECT_TRUE(game.inputLocked);
     }},
    {"12 a move onto the exit shows the next level's intro", [] { inPlay(0); besideExit(); },
     [] { press(exitKey); frameAt(T); release(exitKey); frameAt(T + 100.0); frameAt(T + 201.0); },
     Screen::Intro, lightFull, [] {
         // The arrow is down for the first frame only. The later frames, up to T + 201, let the
         // roll run out, and the level then goes from 0 to 1.
         EXPECT_EQ(game.level, 1);
         nextFrame();
         EXPECT_EQ(game.cols, levelStart(1).cols);
     }},
    {"12 a move onto the exit of the last level shows the final screen", [] { inPlay(33); besideExit(); },
     [] { press(exitKey); frameAt(T); release(exitKey); frameAt(T + 201.0); },
     Screen::Final, lightFull, [] {
         // The last level is 33, so the count goes to 34, which equals LevelCount and stands for
         // no level.
         EXPECT_EQ(game.level, LevelCount);
         game.grid[0] = 7;
         nextFrame();
         EXPECT_EQ(game.grid[0], 7);  // no level is loaded for the final screen
     }},
    {"13 paused UP on resume selects title", [] { paused(0, 0); }, [] { keyAt(VkUp); },
     Screen::Paused, lightDim, [] { EXPECT_EQ(game.menuIndex, 3); }},
    {"13 paused DOWN on title selects resume", [] { paused(0, 3); }, [] { keyAt(VkDown); },
     Screen::Paused, lightDim, [] { EXPECT_EQ(game.menuIndex, 0); }},
    {"14 paused SPACE on resume", [] { paused(0, 0); }, [] { keyAt(VkSpace); },
     Screen::Playing, lightFull, [] { EXPECT_FALSE(game.inputLocked); }},
    {"15 paused SPACE on restart", [] { paused(2, 1); game.cellX = 4; game.ballX = 4.0f; game.grid[0] = 7; },
     [] { keyAt(VkSpace); },
     Screen::Playing, lightFull, [] {
         const LevelStart s = levelStart(2);
         EXPECT_EQ(game.cellX, s.startX);
         EXPECT_EQ(game.cellZ, s.startZ);
         // Only the mark's absence is checked, since what level 2 holds in this cell does not
         // matter here.
         EXPECT_NE(game.grid[0], 7);
         EXPECT_FALSE(game.inputLocked);
     }},
    {"16 paused SPACE on back after a push",
     [] {
         // Level 0 after UP and a push to the right: ball on (2, 3), the stone moved from (2, 3) to (3, 3).
         paused(0, 2);
         game.grid[2 * BoardSize + 3] = Floor;
         game.grid[3 * BoardSize + 3] = Stone;
         game.cellX = 2; game.cellZ = 3; game.ballX = 2.0f; game.ballZ = 3.0f;
         game.undoValid = true;
         // The undo record holds the ball's cell before the push and the push's direction. From
         // (1, 3) with (1, 0), the stone belongs on (2, 3) and was pushed to (3, 3), two steps
         // along.
         game.undoCellX = 1; game.undoCellZ = 3; game.undoDX = 1; game.undoDZ = 0;
         // This is what the stone's landing cell held before the push; going back puts it there
         // again.
         game.undoLanding = Floor;
     },
     [] { keyAt(VkSpace); },
     Screen::Playing, lightFull, [] {
         EXPECT_EQ(game.cellX, 1u);
         EXPECT_EQ(game.cellZ, 3u);
         EXPECT_EQ(game.grid[2 * BoardSize + 3], Stone);
         EXPECT_EQ(game.grid[3 * BoardSize + 3], Floor);
         // The record is used up, so a second back would find nothing to undo, as in row 17.
         EXPECT_FALSE(game.undoValid);
         EXPECT_FALSE(game.inputLocked);
     }},
    {"17 paused SPACE on back with nothing to take back", [] { paused(0, 2); }, [] { keyAt(VkSpace); },
     Screen::Paused, lightDim, [] {
         EXPECT_TRUE(game.spaceLatch);
         EXPECT_EQ(game.menuIndex, 2);
         EXPECT_TRUE(game.inputLocked);
     }},
    {"18 paused SPACE on title", [] { paused(5, 3); game.carouselAngle = 180.0f; }, [] { keyAt(VkSpace); },
     Screen::Carousel, lightFull, [] {
         // Level 5 and an angle of 180 were staged, so the zeros here come from the return to the
         // title.
         EXPECT_EQ(game.level, 0);
         EXPECT_EQ(game.menuIndex, 0);
         EXPECT_FLOAT_EQ(game.carouselAngle, 0.0f);
         EXPECT_FALSE(game.inputLocked);
         EXPECT_EQ(game.cols, 6u);  // level 0 is on the board again
         EXPECT_EQ(game.cellX, 1u);
         EXPECT_EQ(game.cellZ, 4u);
     }},
    {"19 final screen SPACE returns to the title", [] { onFinal(); }, [] { frameAt(T); keyAt(VkSpace); },
     Screen::Carousel, lightFull, [] {
         EXPECT_TRUE(game.spaceLatch);
         EXPECT_TRUE(game.showIntro);         // the title wins over the final screen from here on
         // The level stays past the end on the title; the row about a new game after the final
         // screen covers starting from this state.
         EXPECT_EQ(game.level, LevelCount);
     }},
};

class Transitions : public ::testing::Test {
protected:
    // A skip here keeps the test's body from running, but googletest still calls TearDown, so
    // closeScene also runs after an openScene that failed.
    void SetUp() override
    {
        std::string why;
        if (!openScene(320, 240, &why))
            GTEST_SKIP() << why;
    }
    void TearDown() override { closeScene(); }
};

}  // namespace

TEST_F(Transitions, ProgramStartShowsTheCarouselOnEntryZeroAtFullLight)
{
    // Row 1: scene setup has just run.
    EXPECT_EQ(game.level, 0);
    // No stage call and no frame comes before these checks, so the board and the light must come
    // from scene setup alone.
    EXPECT_EQ(game.cols, 6u);
    EXPECT_EQ(game.rows, 6u);
    EXPECT_EQ(game.cellX, 1u);
    EXPECT_EQ(game.cellZ, 4u);
    EXPECT_TRUE(lightIs(lightFull));
    frameAt(16.0);
    EXPECT_EQ(currentScreen(), Screen::Carousel);
    EXPECT_EQ(game.menuIndex, 0);
    EXPECT_FLOAT_EQ(game.carouselAngle, 0.0f);
    EXPECT_FALSE(game.showIntro);
}

TEST_F(Transitions, EveryRowOfTheMap)
{
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.name);
        row.from();
        row.trigger();
        // Names are compared instead of enum values so that a failure prints readable screens.
        EXPECT_STREQ(screenName(currentScreen()), screenName(row.to));
        EXPECT_TRUE(lightIs(row.light)) << "light " << lightDiffuse().r;
        row.after();
        // The new screen holds on the next frame with every key up.
        releaseAll();
        // This catches a screen that shows for a single frame only, or one that falls back once
        // the key is up.
        nextFrame();
        EXPECT_STREQ(screenName(currentScreen()), screenName(row.to));
        EXPECT_TRUE(lightIs(row.light));
    }
}

namespace {

// What a screen is entered with: the fields that its entry sets and the light.
struct Entered {
    Screen screen;
    bool inTitle, mainView, showIntro, inputLocked;
    int32_t menuIndex, level;
    uint32_t cols, rows, cellX, cellZ;
    float light;
    // The light is compared exactly, with no tolerance: equal screens are expected to set the very
    // same colour.
    bool operator==(const Entered& o) const
    {
        return screen == o.screen && inTitle == o.inTitle && mainView == o.mainView && showIntro == o.showIntro &&
               inputLocked == o.inputLocked && menuIndex == o.menuIndex && level == o.level && cols == o.cols &&
               rows == o.rows && cellX == o.cellX && cellZ == o.cellZ && light == o.light;
    }
};

Entered entered()
{
    // The menu entry counts where a menu is shown; the intro keeps whatever the title left there.
    const Screen screen = currentScreen();
    // -1 stands for "not compared": both sides get it on these screens, so a leftover menuIndex
    // cannot make them differ.
    const int32_t menu = screen == Screen::Intro || screen == Screen::Playing ? -1 : game.menuIndex;
    // The values fill Entered by position, so their order must follow the order of its fields. Red
    // alone stands for the light.
    return {screen, game.inTitle, game.mainView, game.showIntro, game.inputLocked, menu,
            game.level, game.cols, game.rows, game.cellX, game.cellZ, lightDiffuse().r};
}

}  // namespace

// Staging enters a screen by the screen's own entry: what it stages is what the keys bring up.
TEST_F(Transitions, AStagedScreenIsTheOneTheKeysBringUp)
{
    struct Case {
        const char* name;
        void (*byKeys)();
        void (*staged)();
    };
    const Case cases[] = {
        {"help page", [] { onCarousel(0); keyAt(VkSpace); }, [] { onPage(0); }},
        {"credits page", [] { onCarousel(1); keyAt(VkSpace); }, [] { onPage(1); }},
        {"password page", [] { onCarousel(2); keyAt(VkSpace); }, [] { onPage(2); }},
        {"pause menu", [] { inPlay(4); keyAt(VkSpace); }, [] { paused(4, 0); }},
        {"intro by a code", [] { onPage(2); dialled(7); keyAt(VkSpace); }, [] { onIntro(7); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.byKeys();
        // The snapshot is a copy and must be taken before staging, which overwrites the same
        // global game.
        const Entered keys = entered();
        c.staged();
        const Entered staged = entered();
        // Entered has no printer for googletest, so the message spells out the fields by hand; a
        // field added to the struct needs adding to operator== as well to count.
        EXPECT_TRUE(keys == staged) << screenName(keys.screen) << " by keys, " << screenName(staged.screen)
                                    << " staged; menu entry " << keys.menuIndex << " / " << staged.menuIndex
                                    << ", locked " << keys.inputLocked << " / " << staged.inputLocked
                                    << ", light " << keys.light << " / " << staged.light << ", level "
                                    << keys.level << " / " << staged.level << ", cell " << keys.cellX << ","
                                    << keys.cellZ << " / " << staged.cellX << "," << staged.cellZ;
    }
}
