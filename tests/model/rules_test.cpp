// Rules of play on small boards built for each case: move timing, what a request leads to, the pending
// request, the arrow order, the tilt, the win, the undo of the last push and the stones kept in balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/levels.h"
#include "game/request.h"
#include "game/rules.h"
#include "game/state.h"
#include "support/fakeclock.h"
#include "support/replay.h"
#include "game/random.h"

namespace {

class Rules : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useFakeClock(); }

    void SetUp() override { setFakeTime(1000.0); }

    // Holds `key` for one frame 17 ms on, releases it, and lets the move (if any) run to its finish.
    static void tap(int key)
    {
        game.keys[key] = true;
        advanceFakeTime(17.0);
        playFrame();
        game.keys[key] = false;
        playUntilIdle();
    }
};

TEST_F(Rules, MoveLastsUntilMoreThan200MsHavePassed)
{
    putBoard({"#####",
              "#@..#",
              "#####"});
    game.keys[VkRight] = true;
    playFrame();  // the move starts at t = 1000
    game.keys[VkRight] = false;
    ASSERT_TRUE(game.moving);
    EXPECT_EQ(game.actionTime, 1000.0f);

    struct Step {
        double time;
        bool moving;
        float ballX, rollAngle;
    };
    const Step steps[] = {
        {1050.0, true,  1.25f, 22.5f},
        {1100.0, true,  1.5f,  45.0f},
        {1200.0, true,  2.0f,  90.0f},  // exactly 200 ms: not finished yet
        {1200.5, false, 2.0f,  0.0f},   // the first frame past 200 ms finishes it on the target
    };
    for (const Step& s : steps) {
        setFakeTime(s.time);
        playFrame();
        EXPECT_EQ(game.moving, s.moving) << "at " << s.time;
        EXPECT_NEAR(game.ballX, s.ballX, 1e-5) << "at " << s.time;
        EXPECT_NEAR(game.rollAngle, s.rollAngle, 1e-3) << "at " << s.time;
    }
    EXPECT_EQ(game.cellX, 2u);
    EXPECT_EQ(game.cellZ, 1u);
    EXPECT_EQ(game.moveDX, 0);
    EXPECT_EQ(game.moveDZ, 0);
    EXPECT_FALSE(game.undoValid);  // a plain move writes no undo record
}

// Boards as wide or as tall as the board can be (BoardSize, 30 cells), for the far edges: the ball, or the
// stone it would push, on the last column or row.
const std::string FarColumnRoll = std::string(BoardSize - 2, '#') + ".@";
const std::string FarColumnPush = std::string(BoardSize - 3, '#') + ".@o";

// A board one cell wide and BoardSize rows tall: walls, and at its foot the given cells, top first.
std::vector<const char*> farRows(const std::vector<const char*>& bottom)
{
    std::vector<const char*> rows(BoardSize - bottom.size(), "#");
    rows.insert(rows.end(), bottom.begin(), bottom.end());
    return rows;
}

std::string farRowsText(const std::vector<const char*>& bottom)
{
    std::string text;
    for (const char* row : farRows(bottom))
        text += (text.empty() ? "" : "|") + std::string(row);
    return text;
}

const std::string FarRowRollText = farRowsText({".", "@"});
const std::string FarRowPushText = farRowsText({".", "@", "o"});

// A request and what the board looks like after it has been carried out (or stayed blocked).
struct RequestCase {
    const char* name;
    std::vector<const char*> rows;
    int key;
    bool starts;
    bool pushes;
    const char* after;
};

const RequestCase RequestCases[] = {
    {"roll onto floor",       {"#@.#"},            VkRight, true,  false, "#.@#"},
    {"push onto floor",       {"#@o.#"},           VkRight, true,  true,  "#.@o#"},
    {"push into a hole",      {"#@o_.#"},          VkRight, true,  true,  "#.@..#"},
    {"push up into a hole",   {"#_#", "#o#", "#@#"}, VkUp,  true,  true,  "#.#|#@#|#.#"},
    {"push down onto floor",  {"#@#", "#o#", "#.#"}, VkDown, true, true,  "#.#|#@#|#o#"},
    {"push against a wall",   {"#@o#"},            VkRight, false, false, "#@o#"},
    {"push against a stone",  {"#@oo.#"},          VkRight, false, false, "#@oo.#"},
    {"push onto an exit",     {"#@oE#"},           VkRight, false, false, "#@oE#"},
    {"push into void",        {"#@o #"},           VkRight, false, false, "#@o #"},
    {"roll into a wall",      {"#@#"},             VkLeft,  false, false, "#@#"},
    {"roll into a hole",      {"#@_.#"},           VkRight, false, false, "#@_.#"},
    {"roll into void",        {"#@ .#"},           VkRight, false, false, "#@ .#"},
    {"roll off the board",    {"@.#"},             VkLeft,  false, false, "@.#"},
    {"push off the board",    {"o@.#"},            VkLeft,  false, false, "o@.#"},
    {"roll up off the board", {"@"},               VkUp,    false, false, "@"},
    // The far edges, x or z = 30: no cell lies there, not the next column's first.
    {"roll off the far column",  {FarColumnRoll.c_str()},     VkRight, false, false, FarColumnRoll.c_str()},
    {"push off the far column",  {FarColumnPush.c_str()},     VkRight, false, false, FarColumnPush.c_str()},
    {"roll down off the far row", farRows({".", "@"}),        VkDown,  false, false, FarRowRollText.c_str()},
    {"push down off the far row", farRows({".", "@", "o"}),   VkDown,  false, false, FarRowPushText.c_str()},
};

TEST_F(Rules, RequestOutcomes)
{
    for (const RequestCase& c : RequestCases) {
        SCOPED_TRACE(c.name);
        putBoard(c.rows);
        const int balance = stonesMinusHoles();
        const uint32_t fromX = game.cellX, fromZ = game.cellZ;

        game.keys[c.key] = true;
        advanceFakeTime(17.0);
        playFrame();
        game.keys[c.key] = false;
        EXPECT_EQ(game.moving, c.starts);
        EXPECT_EQ(game.pushing, c.pushes);
        if (c.pushes) {
            // While the stone is carried its old cell already holds floor.
            const int64_t sx = int64_t(fromX) + game.moveDX, sz = int64_t(fromZ) + game.moveDZ;
            EXPECT_EQ(game.grid[sx * BoardSize + sz], Floor);
            EXPECT_EQ(stonesMinusHoles(), balance - 1);
        }
        playUntilIdle();
        EXPECT_EQ(boardText(), c.after);
        EXPECT_EQ(game.undoValid, c.pushes);
        EXPECT_EQ(stonesMinusHoles(), balance);
        EXPECT_FALSE(game.showIntro);
        if (!c.starts) {
            // Not a step, not a cue: the request waits, the ball stands.
            EXPECT_TRUE(game.moveDX != 0 || game.moveDZ != 0);
            EXPECT_EQ(game.ballX, float(fromX));
            EXPECT_EQ(game.ballZ, float(fromZ));
        }
    }
}

// Past the far edges (x or z = 30) lies no cell, whatever the memory after the grid holds: here a grid
// with floor beyond its end, which a bound one cell too far would read as the next cell.
TEST(RequestAtTheFarEdge, IsBlockedWhateverLiesPastTheGrid)
{
    const struct {
        const char* name;
        int64_t x, z;
        int32_t dx, dz;
        int64_t stoneX, stoneZ;  // -1: no stone
    } cases[] = {
        {"roll right from x = 29", BoardSize - 1, 0, 1, 0, -1, -1},
        {"roll down from z = 29",  0, BoardSize - 1, 0, 1, -1, -1},
        {"push right to x = 30",   BoardSize - 2, 5, 1, 0, BoardSize - 1, 5},
        {"push down to z = 30",    5, BoardSize - 2, 0, 1, 5, BoardSize - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int32_t cells[BoardSize * BoardSize + 2 * BoardSize] = {};  // all floor, and floor beyond
        if (c.stoneX >= 0)
            cells[c.stoneX * BoardSize + c.stoneZ] = Stone;
        EXPECT_EQ(classifyRequest(cells, c.x, c.z, c.dx, c.dz), RequestResult::Blocked);
    }
}

TEST_F(Rules, PushRecordsWhatTheStoneLandedOn)
{
    struct Case {
        const char* row;
        int32_t landing;
    } const cases[] = {{"#@o.#", Floor}, {"#@o_#", Hole}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        putBoard({c.row});
        tap(VkRight);
        EXPECT_TRUE(game.undoValid);
        EXPECT_EQ(game.undoCellX, 1u);
        EXPECT_EQ(game.undoCellZ, 0u);
        EXPECT_EQ(game.undoDX, 1);
        EXPECT_EQ(game.undoDZ, 0);
        EXPECT_EQ(game.undoLanding, c.landing);
    }
}

TEST_F(Rules, CarriedStoneNeverOvershootsItsLandingCell)
{
    putBoard({"#@o.#"});
    game.keys[VkRight] = true;
    playFrame();
    game.keys[VkRight] = false;
    setFakeTime(1250.0);  // a slow frame: 250 ms in one step
    playFrame();
    EXPECT_FALSE(game.moving);
    EXPECT_EQ(game.ballX, 2.0f);
    EXPECT_EQ(boardText(), "#.@o#");
}

TEST_F(Rules, HeldArrowRollsCellAfterCellRestingTwoFramesOnEach)
{
    putBoard({"#@...#"});
    game.keys[VkRight] = true;
    std::vector<float> resting;  // the ball drawn whole on a cell; with 17 ms frames only start and finish are
    for (int frame = 0; frame < 60 && game.cellX < 4; frame++) {
        advanceFakeTime(17.0);
        playFrame();
        if (game.ballX == float(int(game.ballX)))
            resting.push_back(game.ballX);
    }
    game.keys[VkRight] = false;
    playUntilIdle();
    EXPECT_EQ(game.cellX, 4u);
    // Start frame on 1; finish and next start on 2 and on 3; the last finish on 4.
    const std::vector<float> expected = {1.0f, 2.0f, 2.0f, 3.0f, 3.0f, 4.0f};
    EXPECT_EQ(resting, expected);
}

TEST_F(Rules, BlockedRequestStaysPendingUntilThePushIsTakenBack)
{
    // The first push parks the stone against the wall; the second is blocked and waits.
    putBoard({"#@o.#"});
    tap(VkRight);
    ASSERT_EQ(boardText(), "#.@o#");
    for (int i = 0; i < 5; i++)
        tap(VkRight);
    EXPECT_FALSE(game.moving);
    EXPECT_EQ(game.moveDX, 1);
    EXPECT_EQ(boardText(), "#.@o#");

    // Taking the push back drops the request too: with no key down nothing moves, or the undo would be
    // undone at once; the next press pushes again.
    undoLastPush();
    ASSERT_EQ(boardText(), "#@o.#");
    for (int i = 0; i < 5; i++) {
        advanceFakeTime(17.0);
        playFrame();
    }
    EXPECT_FALSE(game.moving);
    EXPECT_EQ(boardText(), "#@o.#");
    tap(VkRight);
    playUntilIdle();
    EXPECT_EQ(boardText(), "#.@o#");
}

TEST_F(Rules, AnotherArrowReplacesABlockedRequest)
{
    putBoard({"###",
              "#@#",
              "#.#",
              "###"});
    tap(VkRight);
    EXPECT_EQ(game.moveDX, 1);
    EXPECT_FALSE(game.moving);
    tap(VkDown);
    EXPECT_EQ(boardText(), "###|#.#|#@#|###");
}

TEST_F(Rules, ArrowsHeldTogetherFollowTheirOrderNeverDiagonal)
{
    struct Case {
        std::vector<int> keys;
        int dx, dz;
    } const cases[] = {
        {{VkUp},                              0, -1},
        {{VkUp, VkLeft},                    -1,  0},
        {{VkRight, VkLeft},                  1,  0},
        {{VkDown, VkUp},                     0,  1},
        {{VkDown, VkLeft},                  -1,  0},
        {{VkUp, VkDown, VkLeft, VkRight},  1,  0},
    };
    for (const Case& c : cases) {
        putBoard({"#####",
                  "#...#",
                  "#.@.#",
                  "#...#",
                  "#####"});
        for (int key : c.keys)
            game.keys[key] = true;
        advanceFakeTime(17.0);
        playFrame();
        for (int key : c.keys)
            game.keys[key] = false;
        EXPECT_EQ(game.moveDX, c.dx);
        EXPECT_EQ(game.moveDZ, c.dz);
        playUntilIdle();
        EXPECT_EQ(game.cellX, uint32_t(2 + c.dx));
        EXPECT_EQ(game.cellZ, uint32_t(2 + c.dz));
    }
}

TEST_F(Rules, TiltStaysWithinItsRange)
{
    struct Case {
        float from;
        int key;
        int frames;
        float to;
    } const cases[] = {
        {  0.0f, VkPageUp,     1,   0.0f},
        {  0.0f, VkPageDown,   1,  -0.2f},
        {  0.0f, VkPageDown, 300, -45.0f},
        {-45.0f, VkPageDown,   1, -45.0f},
        {-45.0f, VkPageUp,     1, -44.8f},
        {-44.9f, VkPageDown,   1, -45.0f},
        {-10.0f, VkPageUp,   300,   0.0f},
    };
    for (const Case& c : cases) {
        putBoard({"@"});
        game.viewTilt = c.from;
        game.keys[c.key] = true;
        for (int i = 0; i < c.frames; i++) {
            advanceFakeTime(17.0);
            playFrame();
            ASSERT_GE(game.viewTilt, -45.0f);
            ASSERT_LE(game.viewTilt, 0.0f);
        }
        EXPECT_NEAR(game.viewTilt, c.to, 1e-4) << c.from << " after " << c.frames << " frames";
    }
}

TEST_F(Rules, TiltKeysDoNothingWhileMovingOrPaused)
{
    putBoard({"#@..#"});
    game.viewTilt = -10.0f;
    tap(VkRight);  // starts a move and finishes it: the tilt is only read between moves
    game.keys[VkRight] = true;
    advanceFakeTime(17.0);
    playFrame();
    game.keys[VkRight] = false;
    ASSERT_TRUE(game.moving);
    game.keys[VkPageDown] = true;
    while (game.moving) {
        advanceFakeTime(17.0);
        playFrame();
        if (game.moving) {
            EXPECT_EQ(game.viewTilt, -10.0f);
        }
    }
    game.keys[VkPageDown] = false;

    game.inputLocked = true;  // as the pause menu leaves it
    game.mainView = false;
    game.keys[VkPageUp] = true;
    for (int i = 0; i < 5; i++) {
        advanceFakeTime(17.0);
        playFrame();
    }
    EXPECT_EQ(game.viewTilt, -10.0f);
}

TEST_F(Rules, SpaceUpReleasesItsLatchInEveryFrameMovingOrNot)
{
    const struct Case {
        bool moving, spaceDown, latched;
    } cases[] = {
        {false, false, false},
        {false, true,  true},
        {true,  false, false},  // during a move only this step looks at SPACE: the pause key waits
        {true,  true,  true},
    };
    for (const Case& c : cases) {
        putBoard({"#@..#"});
        if (c.moving) {
            game.keys[VkRight] = true;
            advanceFakeTime(17.0);
            playFrame();
            game.keys[VkRight] = false;
            ASSERT_TRUE(game.moving);
        }
        game.spaceLatch = true;
        game.keys[VkSpace] = c.spaceDown;
        advanceFakeTime(17.0);
        playFrame();
        EXPECT_EQ(game.spaceLatch, c.latched) << "moving " << c.moving << ", SPACE down " << c.spaceDown;
        game.keys[VkSpace] = false;
    }
}

TEST_F(Rules, NoMoveStartsWhileTheTitleIsShown)
{
    // "title" loads level 0 for the carousel in the frame of play it is chosen in: a held arrow or a pending
    // request must not start a move on that board.
    putBoard({"#@..#"});
    game.inTitle = true;
    game.keys[VkRight] = true;
    playFrame();
    EXPECT_FALSE(game.moving);
    EXPECT_EQ(game.moveDX, 0);
    game.keys[VkRight] = false;
    game.moveDX = 1;
    playFrame();
    EXPECT_FALSE(game.moving);

    game.inTitle = false;
    playFrame();
    EXPECT_TRUE(game.moving);
}

// What the play screen's two parts of the frame see when the rules call them.
struct SeamCall {
    char seam;  // 's' the carried stone drawn, 'p' the pause key handled
    bool moving;
    float ballX;
    int32_t moveDX;
    int32_t landing;  // the code of cell (3, 0), where the test's push lands
};
std::vector<SeamCall> seamCalls;

void recordSeam(char seam)
{
    seamCalls.push_back({seam, game.moving, game.ballX, game.moveDX, game.grid[3 * BoardSize + 0]});
}

void recordCarriedStone() { recordSeam('s'); }
void recordPauseKey() { recordSeam('p'); }

TEST_F(Rules, TheFrameCallsTheScreensPartsAtTheirPlaces)
{
    putBoard({"#@o.#"});
    seamCalls.clear();
    game.keys[VkRight] = true;
    playFrame(recordCarriedStone, recordPauseKey);
    game.keys[VkRight] = false;
    // Between moves the pause key comes first, before the held arrow is read. The push has only just started:
    // the board loop drew the stone where it stood, so no carried stone yet.
    ASSERT_EQ(seamCalls.size(), 1u);
    EXPECT_EQ(seamCalls[0].seam, 'p');
    EXPECT_EQ(seamCalls[0].moveDX, 0);
    ASSERT_TRUE(game.pushing);

    // While the push runs: the carried stone in every frame, after the move has advanced and before it lands;
    // never the pause key.
    int frames = 0;
    while (game.moving && frames < 20) {
        seamCalls.clear();
        advanceFakeTime(17.0);
        playFrame(recordCarriedStone, recordPauseKey);
        ++frames;
        ASSERT_EQ(seamCalls.size(), 1u) << "frame " << frames;
        EXPECT_EQ(seamCalls[0].seam, 's') << "frame " << frames;
        EXPECT_TRUE(seamCalls[0].moving) << "frame " << frames;
        EXPECT_EQ(seamCalls[0].landing, Floor) << "frame " << frames;
        EXPECT_NEAR(seamCalls[0].ballX, std::min(1.0f + 0.005f * 17.0f * frames, 2.0f), 1e-4f)
            << "frame " << frames;
    }
    EXPECT_EQ(frames, 12);
    EXPECT_EQ(boardText(), "#.@o#");

    seamCalls.clear();
    advanceFakeTime(17.0);
    playFrame(recordCarriedStone, recordPauseKey);
    ASSERT_EQ(seamCalls.size(), 1u);
    EXPECT_EQ(seamCalls[0].seam, 'p');

    // What the pause key does holds for the rest of the frame: with input locked no arrow is read.
    game.keys[VkLeft] = true;
    playFrame(recordCarriedStone, [] { game.inputLocked = true; });
    game.keys[VkLeft] = false;
    EXPECT_FALSE(game.moving);
    EXPECT_EQ(game.moveDX, 0);
    game.inputLocked = false;
}

TEST_F(Rules, RollingOntoAnExitWinsTheLevel)
{
    // The win is recorded before the applause starts: the clap holds the program, and the intro must
    // follow however long it lasts. Here we can only see the state once the frame is over.
    struct Case {
        int level;
    } const cases[] = {{0}, {17}, {33}};
    for (const Case& c : cases) {
        putBoard({"#@E#"});
        game.level = c.level;
        tap(VkRight);
        EXPECT_TRUE(game.showIntro);
        EXPECT_EQ(game.level, c.level + 1);
        EXPECT_EQ(game.cellX, 2u);
        EXPECT_EQ(game.ballX, 2.0f);  // the ball is drawn on the exit in that frame
        EXPECT_FALSE(game.moving);
    }
}

TEST_F(Rules, UndoAfterAPushAndThreePlainMovesRestoresBallStoneAndHole)
{
    struct Case {
        const char* name;
        std::vector<const char*> rows;
    };
    const Case cases[] = {
        {"onto floor", {"#######",
                        "#.....#",
                        "#@o...#",
                        "#######"}},
        {"into a hole", {"#######",
                         "#.....#",
                         "#@o_..#",
                         "#######"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        putBoard(c.rows);
        const std::string before = boardText();
        tap(VkRight);  // push
        tap(VkUp);
        tap(VkRight);
        tap(VkRight);
        ASSERT_TRUE(game.undoValid);
        ASSERT_EQ(game.cellX, 4u);
        ASSERT_EQ(game.cellZ, 1u);
        const int32_t ax = game.axisX, ay = game.axisY, az = game.axisZ;

        undoLastPush();
        EXPECT_EQ(boardText(), before);
        EXPECT_EQ(game.ballX, 1.0f);
        EXPECT_EQ(game.ballZ, 2.0f);
        // The ball keeps the orientation it has rolled to.
        EXPECT_EQ(game.axisX, ax);
        EXPECT_EQ(game.axisY, ay);
        EXPECT_EQ(game.axisZ, az);

        // A second undo is impossible until the next push.
        EXPECT_FALSE(game.undoValid);
        undoLastPush();
        EXPECT_EQ(boardText(), before);
        tap(VkUp);
        tap(VkDown);
        EXPECT_FALSE(game.undoValid);
        tap(VkRight);
        EXPECT_TRUE(game.undoValid);
    }
}

// The counts through back and restart, in the middle of level 0 (its stored solution is uRuurrdDuullddRdd):
// back takes the last push off and every roll since it, as it puts the ball where it stood before the push;
// restart starts the counts again.
TEST_F(Rules, BackAndRestartTakeTheirMovesOffTheCounts)
{
    const struct {
        const char* script;  // moves as in the stored solutions; '<' back, '0' restart
        int moves, pushes;
    } cases[] = {
        {"uRuu",          4, 1},
        {"uRuu<",         1, 0},  // the push and both rolls since
        {"uR<",           1, 0},  // right after the push
        {"u<",            1, 0},  // nothing to take back: the counts stay
        {"uRuurrdDuu<",   7, 1},  // only the last push
        {"uRuurrdDuu<<",  7, 1},  // a second back has nothing to take back
        {"uRuurrdDuu<D",  8, 2},  // the push made again
        {"uRuurrdD0",     0, 0},
        {"uRuurrdD0uR",   2, 1},
        {"uRuu0<",        0, 0},  // restart drops what back could take
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        startLevel(0);
        for (const char* step = c.script; *step; ++step) {
            if (*step == '<') {
                undoLastPush();
            } else if (*step == '0') {
                loadLevel();
            } else {
                const ReplayResult r = replayMoves(std::string(1, *step));
                ASSERT_EQ(r.failedAtMove, -1) << r.error << " at '" << *step << "'";
            }
        }
        EXPECT_EQ(game.moveCount, c.moves);
        EXPECT_EQ(game.pushCount, c.pushes);
    }
}

// Tab shows and hides the counter line: once per press, also while a move runs or the game is paused.
TEST_F(Rules, TabTurnsTheCounterLineOnAndOffOncePerPress)
{
    putBoard({"#####",
              "#@..#",
              "#####"});
    EXPECT_FALSE(game.showCounter) << "off at the start";
    game.keys[VkTab] = true;
    for (int frame = 0; frame < 3; ++frame) {
        advanceFakeTime(17.0);
        playFrame();
    }
    EXPECT_TRUE(game.showCounter) << "held, it counts once";
    game.keys[VkTab] = false;
    game.keys[VkRight] = true;
    advanceFakeTime(17.0);
    playFrame();
    game.keys[VkRight] = false;
    ASSERT_TRUE(game.moving);
    game.keys[VkTab] = true;  // during the move
    advanceFakeTime(17.0);
    playFrame();
    EXPECT_FALSE(game.showCounter);
    game.keys[VkTab] = false;
    playUntilIdle();
    game.inputLocked = true;  // as under the pause menu
    tap(VkTab);
    EXPECT_TRUE(game.showCounter);
}

TEST_F(Rules, StonesMinusHolesOnlyChangesWhileAStoneIsCarried)
{
    putBoard({"#########",
              "#..o._..#",
              "#.o_.o..#",
              "#..o@.o_#",
              "#._.o.._#",
              "#.._..o.#",
              "#########"});
    const int balance = stonesMinusHoles();
    const int arrows[] = {VkUp, VkDown, VkLeft, VkRight};
    uint64_t state = 12345;
    int pushes = 0, undos = 0;
    for (int frame = 0; frame < 4000; frame++) {
        const uint32_t seed = static_cast<uint32_t>(nextRandom(&state) >> 32);
        if (frame % 7 == 0) {
            for (int key : arrows)
                game.keys[key] = false;
            game.keys[arrows[(seed >> 16) % 4]] = true;
        }
        if (!game.moving && game.undoValid && (seed >> 8) % 97 == 0) {
            undoLastPush();
            undos++;
        }
        advanceFakeTime(17.0);
        const bool wasPushing = game.pushing;
        playFrame();
        pushes += game.pushing && !wasPushing;
        const int carried = game.moving && game.pushing ? 1 : 0;
        ASSERT_EQ(stonesMinusHoles(), balance - carried) << "frame " << frame;
        const int32_t under = game.grid[game.cellX * BoardSize + game.cellZ];
        ASSERT_TRUE(under == Floor) << "the ball stands on code " << under << " at frame " << frame;
    }
    EXPECT_GT(pushes, 5);
    EXPECT_GT(undos, 0);
}

}  // namespace
