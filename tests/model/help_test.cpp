// The help through the game's own frame of play: the hints followed from every level's start win it in its
// fewest pushes; the warning shows on every board one push off the stored line that the search proves lost and
// on none along it; a hint asked during a move, during a search and just before a win; frames that go on while
// a search runs; the worker stopped in the middle of a search.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "game/help.h"
#include "game/levels.h"
#include "game/rules.h"
#include "game/solver.h"
#include "game/state.h"
#include "platform/clock.h"
#include "support/fakeclock.h"
#include "support/replay.h"

namespace {

struct StoredSolution {
    int level;
    const char* moves;
};

const StoredSolution Solutions[] = {
#include "level_solutions.inc"
};

// The sanitizers slow every search tenfold: that build follows the levels the level tool's own proof keeps
// there (given levels, an edge open onto the board's end, two exits, stones no play can reach).
bool levelTaken(int level)
{
#ifdef MIRVALDE_SANITIZE_BUILD
    for (int kept : {0, 1, 4, 9, 21, 29})
        if (level == kept)
            return true;
    return false;
#else
    (void)level;
    return true;
#endif
}

constexpr int KeyH = VkA + ('H' - 'A');

int pushesIn(const std::string& moves)
{
    int pushes = 0;
    for (char c : moves)
        pushes += c >= 'A' && c <= 'Z';
    return pushes;
}

void frame()
{
    advanceFakeTime(17.0);
    playFrame();
}

// Frames of play until the help has nothing under way: the first sees the board as it stands, the last takes
// in the answer for it. However slow the machine, the worker ends each search within its bound; the wait only
// lets it work.
void settle()
{
    frame();
    while (helpBusy()) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        frame();
    }
}

void pressH()
{
    game.keys[KeyH] = true;
    frame();
    game.keys[KeyH] = false;
    frame();
}

// The board the game has now, as the solver reads it.
Board boardNow()
{
    Board b;
    std::memcpy(b.grid, game.grid, sizeof b.grid);
    b.cols = static_cast<int32_t>(game.cols);
    b.rows = static_cast<int32_t>(game.rows);
    b.startX = static_cast<int32_t>(game.cellX);
    b.startZ = static_cast<int32_t>(game.cellZ);
    return b;
}

char pushLetter(int dx, int dz)
{
    return dz < 0 ? 'U' : dz > 0 ? 'D' : dx < 0 ? 'L' : 'R';
}

// The moves the shown hint asks for: the roll to its cell and the push, or the roll onto the exit.
std::string movesOfHint()
{
    std::string moves;
    if (game.hintDX != 0 || game.hintDZ != 0) {
        EXPECT_TRUE(rollRoute(game.grid, game.cellX, game.cellZ, game.hintX, game.hintZ, &moves));
        moves += pushLetter(game.hintDX, game.hintDZ);
        return moves;
    }
    const int steps[4][3] = {{0, -1, 'u'}, {0, 1, 'd'}, {-1, 0, 'l'}, {1, 0, 'r'}};
    for (const auto& s : steps) {
        const int x = game.hintX - s[0], z = game.hintZ - s[1];
        std::string route;
        if (x >= 0 && z >= 0 && x < BoardSize && z < BoardSize && game.grid[x * BoardSize + z] == Floor &&
            rollRoute(game.grid, game.cellX, game.cellZ, x, z, &route))
            return route + static_cast<char>(s[2]);
    }
    ADD_FAILURE() << "the hint's exit cannot be rolled onto";
    return moves;
}

class Help : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        useFakeClock();
        ASSERT_TRUE(startHelp());
        arena = makeSolverArena(HelpArenaBytes);
    }
    static void TearDownTestSuite()
    {
        stopHelp();
        freeSolverArena(arena);
    }

    static SolverArena* arena;  // the game's bound, for the searches the tests make themselves
};

SolverArena* Help::arena = nullptr;

// Every level a test of its own, so that the levels' searches run side by side.
class HelpOnLevel : public Help, public ::testing::WithParamInterface<int> {};

std::vector<int> levelsTaken()
{
    std::vector<int> levels;
    for (int i = 0; i < static_cast<int>(sizeof Solutions / sizeof Solutions[0]); ++i)
        if (levelTaken(Solutions[i].level))
            levels.push_back(i);
    return levels;
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, HelpOnLevel, ::testing::ValuesIn(levelsTaken()),
                         [](const ::testing::TestParamInfo<int>& level) {
                             return "level" + std::to_string(Solutions[level.param].level);
                         });

TEST_P(HelpOnLevel, FollowingTheHintsFromTheStartWinsItInItsFewestPushes)
{
    {
        const StoredSolution& s = Solutions[GetParam()];
        startLevel(s.level);
        settle();
        int pushes = 0;
        for (int asked = 0; asked < 200 && !game.showIntro; ++asked) {
            ASSERT_FALSE(game.boardLost) << "a warning on the line the hints follow";
            pressH();
            settle();
            ASSERT_TRUE(game.hintShown) << "no hint after " << pushes << " pushes";
            const ReplayResult r = replayMoves(movesOfHint());
            ASSERT_EQ(r.failedAtMove, -1) << r.error;
            EXPECT_FALSE(game.hintShown) << "the mark outlived the move";
            pushes += r.pushes;
            settle();
        }
        EXPECT_TRUE(game.showIntro);
        EXPECT_EQ(pushes, pushesIn(s.moves));
    }
}

TEST_P(HelpOnLevel, WarnsOnEveryBoardOnePushOffTheLineThatIsLostAndOnNoneAlongIt)
{
    {
        const StoredSolution& s = Solutions[GetParam()];
        const Board level = boardFromTable(s.level);
        startLevel(s.level);
        const std::string moves = s.moves;
        size_t done = 0;
        int warnings = 0;
        while (done < moves.size()) {
            // The line up to and including its next push, played in the game.
            size_t next = done;
            while (next < moves.size() && !(moves[next] >= 'A' && moves[next] <= 'Z'))
                ++next;
            if (next == moves.size())
                break;
            ASSERT_EQ(replayMoves(moves.substr(done, next - done)).failedAtMove, -1);
            const Board here = boardNow();
            for (const SolverStep& step : successorsOf(level, here.grid, here.startX, here.startZ)) {
                Board off = here;
                std::memcpy(off.grid, step.grid, sizeof off.grid);
                off.startX = step.ballX;
                off.startZ = step.ballZ;
                placeBoard(off);
                settle();
                const std::string push = "the push from (" + std::to_string(step.push.x) + ", " +
                                         std::to_string(step.push.z) + ") towards (" +
                                         std::to_string(step.push.dx) + ", " + std::to_string(step.push.dz) + ")";
                if (game.boardLost) {
                    EXPECT_FALSE(solveLevel(off).solved) << "a warning on a board that can be won: " << push;
                    ++warnings;
                } else {
                    const Outlook o = judgeBoard(arena, level, off.grid, off.startX, off.startZ, SolveLimits(),
                                                 nullptr);
                    EXPECT_TRUE(o == Outlook::Winnable || o == Outlook::Unknown)
                        << "no warning on a board the search proves lost: " << push;
                }
            }
            placeBoard(here);
            ASSERT_EQ(replayMoves(moves.substr(next, 1)).failedAtMove, -1);
            settle();
            EXPECT_FALSE(game.boardLost) << "a warning on the line after move " << next;
            done = next + 1;
        }
        RecordProperty("warnings_level_" + std::to_string(s.level), warnings);
    }
}

}  // namespace

namespace {

constexpr size_t SmallArena = size_t{16} << 20;

// One push left before the exit opens: the stone beside the hole, the ball behind it.
const std::vector<const char*> OnePushLeft = {
    "#######",
    "#@o_..#",
    "###E###",
};

}  // namespace

TEST_F(Help, AHintAskedDuringAMoveIsForTheBoardTheMoveLeavesAndTheLastOneMarksTheExit)
{
    putBoard(OnePushLeft);
    settle();
    // H while the push into the hole runs: the push is not cut short, and the hint that comes is the one for
    // the board it leaves: no push is left, only the roll onto the exit.
    game.keys[VkRight] = true;
    frame();
    game.keys[VkRight] = false;
    ASSERT_TRUE(game.moving && game.pushing);
    pressH();
    EXPECT_TRUE(game.moving) << "H stopped the move";
    EXPECT_FALSE(game.hintShown);
    while (game.moving)
        frame();
    settle();
    ASSERT_TRUE(game.hintShown);
    EXPECT_EQ(game.hintX, 3);
    EXPECT_EQ(game.hintZ, 2);
    EXPECT_EQ(game.hintDX, 0);
    EXPECT_EQ(game.hintDZ, 0);
    const ReplayResult r = replayMoves(movesOfHint());
    EXPECT_TRUE(r.won);
}

TEST_F(Help, HAskedWhileTheBoardIsStillBeingJudgedGetsItsHint)
{
    putBoard(OnePushLeft);
    // The first frame posts the board's judgement; H in the next one, before its answer can have come in.
    game.keys[KeyH] = true;
    frame();
    frame();
    game.keys[KeyH] = false;
    settle();
    ASSERT_TRUE(game.hintShown);
    EXPECT_EQ(game.hintX, 1);
    EXPECT_EQ(game.hintZ, 1);
    EXPECT_EQ(game.hintDX, 1);
    EXPECT_EQ(game.hintDZ, 0);
    EXPECT_FALSE(game.boardLost);
}

TEST_F(Help, FramesGoOnWhileASearchRunsAndABoundThatRunsOutSaysNoHintForAWhile)
{
    stopHelp();
    ASSERT_TRUE(startHelp(SmallArena));
    putBoard(VastHall);
    pressH();
    // The frames never wait for the worker: a hundred of them have come and gone while it still searches.
    for (int i = 0; i < 100; ++i)
        frame();
    EXPECT_TRUE(helpBusy()) << "the frames waited for the search";
    settle();
    EXPECT_FALSE(game.hintShown);
    EXPECT_FALSE(game.boardLost) << "a bound that ran out proves nothing";
    EXPECT_TRUE(game.noHintShown);
    const float shown = game.noHintSince;
    while (clockNow() - shown < NoHintMs - 20.0f)
        frame();
    EXPECT_TRUE(game.noHintShown);
    frame();
    frame();
    EXPECT_FALSE(game.noHintShown);
    stopHelp();
    ASSERT_TRUE(startHelp());
}

TEST_F(Help, StoppingTheWorkerEndsTheSearchUnderWayAndNothingRunsAfter)
{
    stopHelp();
    ASSERT_TRUE(startHelp(HelpArenaBytes));
    putBoard(VastHall);
    pressH();
    // The hint's search has begun (the worker holds the lock only to take a request, so this waits little).
    while (!helpSearching() && !game.noHintShown)
        frame();
    ASSERT_FALSE(game.noHintShown) << "the search ended before the worker could be stopped in it";
    const uint32_t cut = helpSearchesCut();
    stopHelp();
    EXPECT_FALSE(helpRunning());
    EXPECT_FALSE(helpBusy());
    EXPECT_EQ(helpSearchesCut(), cut + 1) << "the search ran to its end before the worker was let go";
    // Play goes on without help: H says that no hint was found, and nothing is posted.
    putBoard(OnePushLeft);
    pressH();
    EXPECT_TRUE(game.noHintShown);
    ASSERT_TRUE(startHelp());
}
