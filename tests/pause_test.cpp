// The pause menu in the game view, through the real dispatcher and scene: opening it, its four entries,
// the cursor and its repeat, the light read back from GL, and the menu's picture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/levels.h"
#include "game/passwords.h"
#include "game/state.h"
#include "render/board.h"
#include "render/light.h"
#include "screens/dispatcher.h"
#include "screens/pause.h"
#include "screens/play.h"
#include "shell/window.h"
#include "support/fakeclock.h"
#include "support/replay.h"
#include "support/screenplay.h"
#include "support/support.h"

namespace {

class Pause : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // 800 x 600: the text raster lies on the pixels one to one.
        std::string why;
        ASSERT_TRUE(screenplay::openScene(800, 600, &why)) << why;
    }
    static void TearDownTestSuite()
    {
        screenplay::closeScene();
    }

    // Level 0 in play at a time where every delay has long passed, as after its intro.
    void SetUp() override
    {
        setFakeTime(10000.0);
        startLevel(0);
        game.actionTime = 9000.0f;
        setLightDiffuse(lightFull);
    }

    static void frame(double stepMs = 17.0)
    {
        advanceFakeTime(stepMs);
        drawFrame();
    }

    // Down for one frame, up for the next.
    static void tapKey(int key)
    {
        game.keys[key] = true;
        frame();
        game.keys[key] = false;
        frame();
    }

    // Opens the menu and walks the cursor down to `entry`, waiting out the repeat delay between steps.
    static void pauseOn(int entry)
    {
        tapKey(VkSpace);
        ASSERT_FALSE(game.mainView);
        for (int i = 0; i < entry; i++) {
            tapKey(VkDown);
            frame(250.0);
        }
        ASSERT_EQ(game.menuIndex, entry);
    }

    static bool lightIs(const float colour[4])
    {
        return screenplay::lightIs(colour);
    }
};

TEST_F(Pause, SpaceOpensTheMenuOnResumeAndDimsTheLight)
{
    game.menuIndex = 2;  // left over from the carousel
    game.keys[VkSpace] = true;
    frame();
    EXPECT_FALSE(game.mainView);
    EXPECT_EQ(game.menuIndex, 0);
    EXPECT_TRUE(game.inputLocked);
    EXPECT_TRUE(game.spaceLatch);
    EXPECT_TRUE(lightIs(lightDim));

    // Held SPACE is one press: the menu does not act on "resume" until SPACE comes up and down again.
    for (int i = 0; i < 10; i++)
        frame();
    EXPECT_FALSE(game.mainView);
    game.keys[VkSpace] = false;
    frame();
    EXPECT_FALSE(game.spaceLatch);
    tapKey(VkSpace);
    EXPECT_TRUE(game.mainView);
    EXPECT_FALSE(game.inputLocked);
    EXPECT_TRUE(lightIs(lightFull));
}

TEST_F(Pause, SpaceDuringAMoveIsTakenOnlyOnceTheMoveIsOver)
{
    game.keys[VkUp] = true;
    frame();
    game.keys[VkUp] = false;
    ASSERT_TRUE(game.moving);
    game.keys[VkSpace] = true;
    while (game.moving) {
        frame();
        EXPECT_TRUE(game.mainView);
        EXPECT_FALSE(game.spaceLatch);
    }
    // The frame that finished the move did not look at SPACE; the next one opens the menu.
    frame();
    EXPECT_FALSE(game.mainView);
    EXPECT_TRUE(lightIs(lightDim));
    game.keys[VkSpace] = false;
}

TEST_F(Pause, EntriesDoWhatTheySay)
{
    // Level 0 from its start (1, 4): up, push the stone at (2, 3) onto (3, 3), then up again.
    struct Case {
        const char* name;
        const char* movesBefore;
        int entry;
        bool paused;        // the menu is still open afterwards
        bool inTitle;
        uint32_t cellX, cellZ;
        int32_t at23, at33;  // codes of the cells the push touched
        bool undoValid;
    } const cases[] = {
        //name                  moves   entry paused title  cell   (2,3)  (3,3)  undo
        {"resume",              "uRu",  0,    false, false, 2, 2, Floor, Stone, true},
        {"restart",             "uRu",  1,    false, false, 1, 4, Stone, Floor, false},
        {"back after a push",   "uRu",  2,    false, false, 1, 3, Stone, Floor, false},
        {"back without a push", "u",    2,    true,  false, 1, 3, Stone, Floor, false},
        {"title",               "uRu",  3,    false, true,  1, 4, Stone, Floor, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        game.viewTilt = -20.0f;
        const ReplayResult r = replayMoves(c.movesBefore);
        ASSERT_EQ(r.failedAtMove, -1) << r.error;
        const int32_t ax = game.axisX, ay = game.axisY, az = game.axisZ;
        pauseOn(c.entry);

        tapKey(VkSpace);
        EXPECT_EQ(!game.mainView, c.paused);
        EXPECT_EQ(game.inputLocked, c.paused);
        EXPECT_TRUE(lightIs(c.paused ? lightDim : lightFull));
        EXPECT_EQ(game.inTitle, c.inTitle);
        EXPECT_EQ(game.level, 0);
        EXPECT_EQ(game.cellX, c.cellX);
        EXPECT_EQ(game.cellZ, c.cellZ);
        EXPECT_EQ(game.ballX, float(c.cellX));
        EXPECT_EQ(game.ballZ, float(c.cellZ));
        EXPECT_EQ(game.grid[2 * BoardSize + 3], c.at23);
        EXPECT_EQ(game.grid[3 * BoardSize + 3], c.at33);
        EXPECT_EQ(game.undoValid, c.undoValid);
        EXPECT_EQ(game.viewTilt, -20.0f);  // no entry touches the camera
        EXPECT_FALSE(game.moving);
        if (c.paused) {
            EXPECT_EQ(game.menuIndex, c.entry);
        }
        const bool reloaded = c.entry == 1 || c.entry == 3;
        if (reloaded) {
            EXPECT_EQ(game.axisX, -1);
            EXPECT_EQ(game.axisY, 2);
            EXPECT_EQ(game.axisZ, 3);
        } else {
            // Undo keeps the orientation the ball has rolled to.
            EXPECT_EQ(game.axisX, ax);
            EXPECT_EQ(game.axisY, ay);
            EXPECT_EQ(game.axisZ, az);
        }
        if (c.inTitle) {
            EXPECT_TRUE(game.mainView);
            EXPECT_EQ(game.menuIndex, 0);
            EXPECT_EQ(game.carouselAngle, 0.0f);
        }
    }
}

// During play U and Backspace do what "back" does, R what "restart" does, each once per press: held on, the
// key does nothing more after the ball has rolled on. With the menu open they do nothing.
TEST_F(Pause, PlayKeysTakeBackAndRestart)
{
    // Level 0 from its start (1, 4): up and push the stone at (2, 3) onto (3, 3).
    const struct {
        const char* name;
        int key;
        uint32_t cellZ;             // after the key, in column 1
        int roll;                   // then a roll (after a back, the push again) to this cell
        uint32_t rolledX, rolledZ;
    } cases[] = {
        {"U", VkA + ('U' - 'A'), 3, VkRight, 2, 3},
        {"Backspace", VkBack, 3, VkRight, 2, 3},
        {"R", VkA + ('R' - 'A'), 4, VkUp, 1, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const ReplayResult r = replayMoves("uR");
        ASSERT_EQ(r.failedAtMove, -1) << r.error;
        game.keys[c.key] = true;
        frame();
        EXPECT_TRUE(game.mainView);
        EXPECT_EQ(game.cellX, 1u);
        EXPECT_EQ(game.cellZ, c.cellZ);
        EXPECT_EQ(game.grid[2 * BoardSize + 3], Stone);
        EXPECT_EQ(game.grid[3 * BoardSize + 3], Floor);
        EXPECT_FALSE(game.undoValid);
        // Still held: the roll after it is not undone or restarted by the same press.
        game.keys[c.roll] = true;
        frame();
        game.keys[c.roll] = false;
        while (game.moving)
            frame();
        frame();
        EXPECT_EQ(game.cellX, c.rolledX);
        EXPECT_EQ(game.cellZ, c.rolledZ);
        game.keys[c.key] = false;
        frame();

        // With the menu open the key is not read.
        SetUp();
        ASSERT_EQ(replayMoves("uR").failedAtMove, -1);
        pauseOn(0);
        tapKey(c.key);
        EXPECT_FALSE(game.mainView);
        EXPECT_EQ(game.cellX, 2u);
        EXPECT_EQ(game.grid[3 * BoardSize + 3], Stone);
        EXPECT_TRUE(game.undoValid);
    }
}

TEST_F(Pause, BackWithoutAPushStaysOnBackAgainAndAgain)
{
    pauseOn(2);
    for (int i = 0; i < 3; i++) {
        tapKey(VkSpace);
        EXPECT_FALSE(game.mainView);
        EXPECT_EQ(game.menuIndex, 2);
        EXPECT_TRUE(lightIs(lightDim));
    }
}

TEST_F(Pause, CursorStepsWrapAround)
{
    struct Case {
        int from;
        std::vector<int> keys;
        int to;
    } const cases[] = {
        {0, {VkUp},          3},
        {3, {VkDown},        0},
        {1, {VkDown},        2},
        {2, {VkUp},          1},
        {1, {VkUp, VkDown}, 0},  // both held: UP takes the step, DOWN waits
    };
    for (const Case& c : cases) {
        SetUp();
        pauseOn(0);
        game.menuIndex = c.from;
        frame(250.0);
        for (int key : c.keys)
            game.keys[key] = true;
        frame();
        for (int key : c.keys)
            game.keys[key] = false;
        EXPECT_EQ(game.menuIndex, c.to) << "from " << c.from;
        frame(250.0);
        EXPECT_EQ(game.menuIndex, c.to) << "a released key takes no further step";
    }
}

TEST_F(Pause, HeldDownStepsOncePer200Ms)
{
    pauseOn(0);
    frame(250.0);
    game.keys[VkDown] = true;
    std::vector<double> stepTimes;
    int index = game.menuIndex;
    double t = 0.0;
    for (int i = 0; i < 1000; i++) {
        frame(1.0);
        t += 1.0;
        if (game.menuIndex != index) {
            stepTimes.push_back(t);
            index = game.menuIndex;
        }
    }
    game.keys[VkDown] = false;
    // One step at once, then one each time 200 ms have passed since the last (the next frame after).
    ASSERT_EQ(stepTimes.size(), 5u);
    EXPECT_EQ(stepTimes[0], 1.0);
    for (size_t i = 1; i < stepTimes.size(); i++)
        EXPECT_EQ(stepTimes[i] - stepTimes[i - 1], 201.0) << "step " << i;
    EXPECT_EQ(game.menuIndex, 1);  // five steps down from "resume", wrapping once
}

TEST_F(Pause, ResumeWithAnArrowHeldStartsTheMoveInTheSameFrame)
{
    // UP goes down with SPACE: the menu closes before it could read UP as a cursor step.
    pauseOn(0);
    game.keys[VkUp] = true;  // (1, 3) above the start is free
    game.keys[VkSpace] = true;
    frame();
    game.keys[VkSpace] = false;
    game.keys[VkUp] = false;
    EXPECT_TRUE(game.mainView);
    EXPECT_TRUE(game.moving);
    EXPECT_EQ(game.moveDZ, -1);

    // RIGHT held all through the open menu (the menu does not read it): ignored until "resume".
    putBoard({"####",
              "#@.#",
              "####"});
    pauseOn(0);
    game.keys[VkRight] = true;
    frame();
    EXPECT_FALSE(game.moving);
    EXPECT_EQ(game.moveDX, 0);
    game.keys[VkSpace] = true;
    frame();
    game.keys[VkSpace] = false;
    game.keys[VkRight] = false;
    EXPECT_TRUE(game.moving);
    EXPECT_EQ(game.moveDX, 1);
}

// A blocked request stays pending during play, but "back" and "restart" drop it: the board the player asked
// for is the board they get, and nothing moves until the next key.
TEST_F(Pause, BackAndRestartDropABlockedRequest)
{
    const struct {
        const char* what;
        const char* moves;  // played first, then the blocked key
        int blockedKey;
        int entry;
        uint32_t cellX, cellZ;  // where the ball stands afterwards, and stays
    } cases[] = {
        // Push the stone at (2, 3) to (3, 3); pushing on is blocked by the stone at (4, 3).
        {"back after a push", "uR", VkRight, 2, 1, 3},
        // Up from (2, 1) meets the wall; up from the start cell (1, 4) would be free.
        {"restart", "uRuu", VkUp, 1, 1, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_EQ(replayMoves(c.moves).failedAtMove, -1);
        tapKey(c.blockedKey);
        ASSERT_TRUE(game.moveDX != 0 || game.moveDZ != 0);
        ASSERT_FALSE(game.moving);
        int32_t board[BoardSize * BoardSize];
        pauseOn(c.entry);
        game.keys[VkSpace] = true;
        frame();
        game.keys[VkSpace] = false;
        EXPECT_TRUE(game.mainView);
        std::copy(std::begin(game.grid), std::end(game.grid), board);
        for (int i = 0; i < 20; ++i)
            frame();
        EXPECT_FALSE(game.moving);
        EXPECT_EQ(game.moveDX, 0);
        EXPECT_EQ(game.moveDZ, 0);
        EXPECT_EQ(game.cellX, c.cellX);
        EXPECT_EQ(game.cellZ, c.cellZ);
        EXPECT_TRUE(std::equal(std::begin(game.grid), std::end(game.grid), board));
    }
}

TEST_F(Pause, TitleStartsNoMoveOnTheFreshBoard)
{
    // A request left pending at (2, 1) and an arrow held while "title" is chosen: up from level 0's start
    // is free, but the carousel comes next, and a move begun here would end on another board.
    ASSERT_EQ(replayMoves("uRuu").failedAtMove, -1);
    tapKey(VkUp);
    pauseOn(3);
    game.keys[VkUp] = true;
    game.keys[VkSpace] = true;
    frame();
    game.keys[VkSpace] = false;
    game.keys[VkUp] = false;
    EXPECT_TRUE(game.inTitle);
    EXPECT_FALSE(game.moving);
    EXPECT_EQ(game.moveDX, 0);
    EXPECT_EQ(game.moveDZ, 0);
    EXPECT_EQ(game.cellX, 1u);
    EXPECT_EQ(game.cellZ, 4u);
}

// The 32 x 32 glyph box whose bottom-left corner is (x, y) of the raster, read from the back buffer.
std::vector<uint8_t> glyphBox(int x, int y)
{
    std::vector<uint8_t> px(32 * 32 * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, 32, 32, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Pixels that differ clearly between two boxes; the backdrop drifts far less than this from frame to frame.
int changedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int changed = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        int most = 0;
        for (size_t c = 0; c < 3; c++) {
            const int d = a[i + c] > b[i + c] ? a[i + c] - b[i + c] : b[i + c] - a[i + c];
            most = d > most ? d : most;
        }
        changed += most > 40;
    }
    return changed;
}

constexpr int Glyph = 20;  // changed pixels that show a glyph came or went (a glyph covers a few hundred)

TEST_F(Pause, CursorIsDrawnBesideTheSelectedEntryOnly)
{
    pauseOn(0);
    std::vector<uint8_t> boxes[4][4];  // [menuIndex][row]
    for (int entry = 0; entry < 4; entry++) {
        game.menuIndex = entry;
        frame();
        for (int row = 0; row < 4; row++)
            boxes[entry][row] = glyphBox(245, 400 - 50 * row);
    }
    for (int entry = 0; entry < 4; entry++)
        for (int row = 0; row < 4; row++) {
            // Compared with a frame whose cursor stood two entries away from this row.
            const int changed = changedPixels(boxes[entry][row], boxes[(row + 2) % 4][row]);
            if (row == entry) {
                EXPECT_GT(changed, Glyph) << "no cursor beside entry " << row;
            } else {
                EXPECT_LT(changed, Glyph) << "a cursor beside entry " << row << " with " << entry << " selected";
            }
        }
}

TEST_F(Pause, NewSelectionShowsFromTheFollowingFrame)
{
    pauseOn(0);
    frame(250.0);
    const std::vector<uint8_t> row0 = glyphBox(245, 400), row1 = glyphBox(245, 350);
    game.keys[VkDown] = true;
    frame();
    game.keys[VkDown] = false;
    ASSERT_EQ(game.menuIndex, 1);
    EXPECT_LT(changedPixels(glyphBox(245, 400), row0), Glyph) << "the stepping frame still shows the old selection";
    EXPECT_LT(changedPixels(glyphBox(245, 350), row1), Glyph);
    frame();
    EXPECT_GT(changedPixels(glyphBox(245, 400), row0), Glyph);
    EXPECT_GT(changedPixels(glyphBox(245, 350), row1), Glyph);
}

TEST_F(Pause, PasswordShownIsTheLevelsOwn)
{
    // Same board, same light, only `level` differs: a letter slot changes exactly where the codes differ.
    pauseOn(0);
    std::vector<uint8_t> before[5];
    for (int k = 0; k < 5; k++)
        before[k] = glyphBox(280 + 50 * k, 50);
    for (int other : {1, 4, 33}) {
        SCOPED_TRACE("level " + std::to_string(other));
        game.level = other;
        frame();
        for (int k = 0; k < 5; k++) {
            const int changed = changedPixels(glyphBox(280 + 50 * k, 50), before[k]);
            if (PasswordTable[other][k] != PasswordTable[0][k]) {
                EXPECT_GT(changed, Glyph) << "letter " << k;
            } else {
                EXPECT_LT(changed, Glyph) << "letter " << k;
            }
        }
    }
}

// The pause menu on `level` in a view of width x height, staged afresh: with or without the level's exit
// signs (turned to floor), and with the signs kept out of the menu's texts as the game draws it, or drawn
// over the whole board as before.
std::vector<uint8_t> pausePicture(int level, int width, int height, bool signs, bool keptOut)
{
    ScreenStage s;
    s.screen = Screen::Paused;
    s.level = level;
    screenplay::stage(s);
    if (!signs)
        std::replace(std::begin(game.grid), std::end(game.grid), static_cast<int32_t>(Exit),
                     static_cast<int32_t>(Floor));
    if (keptOut) {
        drawFrame();
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        placeCamera();
        drawCells();
        updateGame();
    }
    return readFrame(width, height);
}

// A line of `glyphs` glyph boxes printed at (x, y) of the raster, in the pixels of a width x height view:
// the raster is the 4:3 rectangle in the middle of it.
struct Box {
    int x0, y0, x1, y1;
};
Box textBox(int x, int y, int glyphs, int width, int height)
{
    const double scale = std::min(width / 800.0, height / 600.0);
    const double left = (width - 800.0 * scale) / 2.0, bottom = (height - 600.0 * scale) / 2.0;
    return {static_cast<int>(left + x * scale), static_cast<int>(bottom + y * scale),
            static_cast<int>(left + (x + 25 * (glyphs - 1) + 32) * scale),
            static_cast<int>(bottom + (y + 32) * scale)};
}

bool samePixel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t i)
{
    return a[3 * i] == b[3 * i] && a[3 * i + 1] == b[3 * i + 1] && a[3 * i + 2] == b[3 * i + 2];
}

// The pause menu's texts lie over everything on the board. Where one of them meets an exit sign, the sign is
// left out and the floor shows under the text, as on a board without the sign; everywhere else the picture
// is the one the sign always gave.
TEST_F(Pause, TextsLieOverTheExitSign)
{
    struct Case {
        const char* name;
        int level, width, height;
        Box text;  // the line that the sign lies under
    };
    const Case cases[] = {
        {"level 5, the password's last letter", 5, 800, 600, textBox(280, 50, 9, 800, 600)},
        {"level 0, \"Password:\"", 0, 800, 600, textBox(275, 100, 9, 800, 600)},
        {"level 0 in a wide window", 0, 800, 375, textBox(275, 100, 9, 800, 375)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resizeScene(c.width, c.height);
        const std::vector<uint8_t> menu = pausePicture(c.level, c.width, c.height, true, true);
        const std::vector<uint8_t> noSign = pausePicture(c.level, c.width, c.height, false, true);
        const std::vector<uint8_t> signOver = pausePicture(c.level, c.width, c.height, true, false);
        const TextsOverBoard texts = pauseMenuTexts();
        int signUnder = 0, signInText = 0, signLeft = 0, changedElsewhere = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const size_t i = static_cast<size_t>(y) * c.width + x;
                if (x >= c.text.x0 && x < c.text.x1 && y >= c.text.y0 && y < c.text.y1) {
                    signUnder += !samePixel(signOver, noSign, i);
                    signInText += !samePixel(menu, noSign, i);
                    continue;
                }
                bool inAText = false;
                for (int t = 0; t < texts.count; ++t)
                    inAText = inAText || rectsOverlap(texts.rects[t], {x, y, 1, 1});
                if (inAText)
                    continue;
                signLeft += !samePixel(menu, noSign, i);
                changedElsewhere += !samePixel(menu, signOver, i);
            }
        EXPECT_GT(signUnder, 50) << "the sign does not lie under the text here";
        EXPECT_EQ(signInText, 0) << "pixels of the sign among the text's glyphs";
        EXPECT_GT(signLeft, 50) << "the sign is gone beside the texts too";
        EXPECT_EQ(changedElsewhere, 0) << "pixels away from the texts changed";
    }
    resizeScene(800, 600);
}

}  // namespace
