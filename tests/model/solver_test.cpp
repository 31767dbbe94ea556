// The level solver against the game: what it proves fixed, its fewest pushes on small boards, and its pushes
// compared with what the real game update allows while a level is played at random.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "game/levels.h"
#include "game/request.h"
#include "game/rules.h"
#include "game/state.h"
#include "support/fakeclock.h"
#include "support/replay.h"
#include "tools/levels/designer.h"
#include "tools/levels/measures.h"
#include "game/solver.h"
#include "game/random.h"

namespace {

Board drawnBoard(const std::vector<std::string>& rows)
{
    Board b;
    EXPECT_TRUE(boardFromRows(rows, &b));
    return b;
}

bool cellIs(const bool* cells, int x, int z)
{
    return cells[x * BoardSize + z];
}

TEST(BoardFromTable, IsTheBoardTheGameLoadsAndLeavesTheGameAlone)
{
    for (int level = 0; level < LevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        startLevel(LevelCount - 1 - level);
        game.moveDX = 1;
        GameState before;
        std::memcpy(static_cast<void*>(&before), &game, sizeof game);
        const Board board = boardFromTable(level);
        ASSERT_EQ(std::memcmp(&before, &game, sizeof game), 0) << "the solver's board changed the game";

        // From a fresh start the whole board is the same, the walk's leftovers beyond the area included.
        startLevel(level);
        EXPECT_EQ(board.cols, static_cast<int>(game.cols));
        EXPECT_EQ(board.rows, static_cast<int>(game.rows));
        EXPECT_EQ(board.startX, static_cast<int>(game.cellX));
        EXPECT_EQ(board.startZ, static_cast<int>(game.cellZ));
        EXPECT_EQ(std::memcmp(board.grid, game.grid, sizeof board.grid), 0);
    }
}

TEST(LevelAnalysis, KeepsWhatCanNeverTakePartOutOfTheSearch)
{
    const Board b = drawnBoard({
        "##########",
        "#oo.o.#__#",
        "#oo...#o_#",
        "#..@...__E",
        "#o..o.#__#",
        "##########",
    });
    const LevelAnalysis a = analyzeLevel(b);
    // A 2 x 2 block holds itself in place; a stone in a corner has no side to be pushed from.
    EXPECT_FALSE(cellIs(a.movableStone, 1, 1));
    EXPECT_FALSE(cellIs(a.movableStone, 2, 2));
    EXPECT_FALSE(cellIs(a.movableStone, 1, 4));
    // Stones against the long walls only slide along them, so none ever reaches the pits on row 3...
    EXPECT_TRUE(cellIs(a.movableStone, 4, 1));
    EXPECT_TRUE(cellIs(a.movableStone, 4, 4));
    EXPECT_TRUE(cellIs(a.stoneCells, 3, 1));
    EXPECT_TRUE(cellIs(a.stoneCells, 2, 4));
    EXPECT_FALSE(cellIs(a.stoneCells, 3, 3));
    EXPECT_FALSE(cellIs(a.stoneCells, 1, 3));
    // ...and the stone among the pits is never beside the ball.
    EXPECT_FALSE(cellIs(a.movableStone, 7, 2));
    EXPECT_TRUE(cellIs(a.ballCells, 6, 3));
    EXPECT_FALSE(cellIs(a.ballCells, 7, 3));
    EXPECT_EQ(a.stones, 8);
    EXPECT_EQ(a.movableStones, 2);
    EXPECT_EQ(a.holes, 7);
    EXPECT_EQ(a.liveHoles, 0);
}

TEST(SolveLevel, FindsTheFewestPushesAndAWayToPlayThem)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int pushes;  // -1: cannot be won
    } const cases[] = {
        {"open way", {"######", "#@..E#", "######"}, 0},
        {"a bridge", {"#######", "#@o_.E#", "#######"}, 1},
        {"a stone may not go onto the exit", {"######", "#@o.E#", "######"}, -1},
        {"a stone stops against a wall", {"#####", "#@oE#", "#####"}, -1},
        {"two stones do not move together", {"########", "#@oo._E#", "########"}, -1},
        {"one stone fills one hole", {"########", "#@.o__E#", "########"}, -1},
        {"push twice to fill",
         {"#########",
          "###...###",
          "#@.o._.E#",
          "###.o.###",
          "#########"}, 2},
        // The first bridge joins two regions: the stone beyond it only becomes reachable then.
        {"regions merge",
         {"##########",
          "#@o_..#..#",
          "####.o_.E#",
          "##########"}, 2},
        // The stone in front must fill the first pit before the other comes down behind it.
        {"front stone first",
         {"#########",
          "#...#####",
          "#.o.#####",
          "#@.o__.E#",
          "#########"}, 5},
        // Its cells that change take 61 bits, so the ball's region field runs on into a second word.
        {"a position in two words",
         {"############",
          "#..........#",
          "#.o........#",
          "#.@........#",
          "#..........#",
          "#..........#",
          "#........._E",
          "############"}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board b = drawnBoard(c.rows);
        for (bool bound : {true, false}) {
            SolveLimits limits;
            limits.maxStates = 20000;
            limits.bound = bound;
            const Solution s = solveLevel(b, limits);
            EXPECT_EQ(s.solved, c.pushes >= 0);
            EXPECT_EQ(s.pushes, c.pushes);
            if (!s.solved) {
                EXPECT_TRUE(s.exhausted);
                continue;
            }
            const auto pushes = std::count_if(s.moves.begin(), s.moves.end(), [](char m) { return m < 'a'; });
            EXPECT_EQ(pushes, c.pushes) << s.moves;
        }
    }
}

TEST(SolveLevel, KeepsToItsBudget)
{
    const Board b = drawnBoard({
        "##########",
        "#........#",
        "#.o.o.o..#",
        "#..@.....#",
        "#.o.o.o..#",
        "#......._#",
        "########E#",
    });
    SolveLimits limits;
    limits.maxStates = 50;
    limits.bound = false;
    const Solution s = solveLevel(b, limits);
    EXPECT_FALSE(s.solved);
    EXPECT_FALSE(s.exhausted) << "an unfinished search proves nothing";
    EXPECT_LE(s.stored, 50u + 4u * 6u);
    limits.maxStates = 100000;
    EXPECT_EQ(solveLevel(b, limits).pushes, 3);
}

TEST(LevelMap, CountsTheTrapsOnTheBestLine)
{
    // Across into the pit wins; up or down first jams the only stone against a wall for good.
    const Board b = drawnBoard({
        "#######",
        "#..####",
        "#.o_.E#",
        "#@.####",
        "#######",
    });
    const LevelMap m = mapLevel(b);
    ASSERT_TRUE(m.complete);
    EXPECT_TRUE(m.solvable);
    EXPECT_EQ(m.pushes, 1);
    EXPECT_EQ(m.positions, 4u);
    EXPECT_EQ(m.deadPositions, 2u);
    EXPECT_EQ(m.firstPushChoices, 3);
    EXPECT_EQ(m.traps, 2);
    EXPECT_EQ(m.deepTraps, 0) << "a stone jammed against a wall shows its loss at once";
    EXPECT_EQ(m.choices, 0);
}

// The refining search moves stones only: every other cell, the counts and the level's shape stay, and it
// never ends with fewer pushes than the drawing began with.
TEST(RefineLevel, MovesOnlyStonesAndNeverLosesPushes)
{
    LevelTemplate t;
    t.level = 2;
    t.rows = {
        "######",
        "#..@.#",
        "#.oo.#",
        "#o..o#",
        "#.oo.#",
        "#o..o#",
        "###E##",
    };
    RefineGoal goal;
    goal.target = 6;
    goal.traps = 12;
    goal.iterations = 150;
    int pushes = -1, traps = -1;
    const std::vector<std::string> rows = refineLevel(t, goal, &pushes, &traps, false);
    ASSERT_EQ(rows.size(), t.rows.size());
    int stones = 0;
    for (size_t z = 0; z < rows.size(); ++z)
        for (size_t x = 0; x < rows[z].size(); ++x) {
            const char was = t.rows[z][x], now = rows[z][x];
            stones += now == 'o';
            if (was == '.' || was == 'o')
                EXPECT_TRUE(now == '.' || now == 'o') << x << "," << z;
            else
                EXPECT_EQ(now, was) << x << "," << z;
        }
    EXPECT_EQ(stones, 8);
    std::string why;
    EXPECT_TRUE(rowsFitShape(2, rows, &why)) << why;
    const Solution before = solveLevel(drawnBoard(t.rows));
    const Solution after = solveLevel(drawnBoard(rows));
    ASSERT_TRUE(after.solved);
    EXPECT_EQ(after.pushes, pushes);
    EXPECT_GE(pushes, before.pushes);
}

TEST(CountTraps, CountsThePushesThatLoseAlongTheSolution)
{
    struct Case {
        const char* name;
        Board board;
        int traps, atOnce;  // -1: as many as the full map counts, where both walk the same line
        std::vector<bool> deepOpen;  // per push of the solution, where traps are counted by hand
    } const cases[] = {
        // Up or down first jams the only stone against a wall: two traps that show at once.
        {"jammed", drawnBoard({
             "#######",
             "#..####",
             "#.o_.E#",
             "#@.####",
             "#######",
         }), 2, 2, {false}},
        // Counted by hand along the solver's line (the near pit first): at the start the free stone pushed up
        // or left can never come back down to the pits, so it can fill neither (at once), pushed down it
        // freezes beside the other (at once); after the first bridge, down and left on it freeze it; then one
        // more at once.
        {"two pits", drawnBoard({
             "#########",
             "#...#####",
             "#.o.#####",
             "#@.o__.E#",
             "#########",
         }), 6, 6, {false, false, false, false, false}},
        // Pushed west from the loop's far side, the stone can go on west only, since the ball can never get
        // west of it again; yet the cell west of it is one the ball could stand on were the stone gone, so the
        // loss shows only later.
        {"the ball shut out from behind the stone", drawnBoard({
             "############",
             "#......o.._E",
             "######.#.###",
             "######@..###",
             "############",
         }), 1, 0, {true, false, false}},
        {"level 1", boardFromTable(1), -1, -1, {}},
        {"level 4", boardFromTable(4), -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solution s = solveLevel(c.board);
        ASSERT_TRUE(s.solved);
        const TrapCount t = countTraps(c.board, s.moves);
        EXPECT_TRUE(t.replayed);
        EXPECT_EQ(t.unknown, 0);
        if (c.traps >= 0) {
            EXPECT_EQ(t.traps, c.traps);
            EXPECT_EQ(t.atOnce, c.atOnce);
            EXPECT_EQ(t.deepOpen, c.deepOpen);
            continue;
        }
        const LevelMap m = mapLevel(c.board);
        ASSERT_TRUE(m.complete);
        EXPECT_EQ(t.traps, m.traps);
        EXPECT_EQ(t.traps - t.atOnce, m.deepTraps);
    }
}

// Segments, slides and shared routes of solutions written by hand, and the measures made of them.
TEST(DecisionMeasures, CutSolutionsIntoSegmentsAndRoutes)
{
    // One stone slid four cells into the pit: a single segment, every push in a slide.
    const SolutionShape slide = shapeOfSolution(drawnBoard({"#########", "#@o..._E#", "#########"}), "RRRRrr");
    EXPECT_TRUE(slide.replayed);
    EXPECT_EQ(slide.moves, 6);
    EXPECT_EQ(slide.pushes, 4);
    ASSERT_EQ(slide.segments.size(), 1u);
    EXPECT_EQ(slide.segments[0].length, 4);
    EXPECT_EQ(slide.slidePushes, 4);
    EXPECT_EQ(slide.sharedRoute, 0) << "a route of one segment is no route";
    // A segment is judged where it begins: a deep trap beside its later pushes does not count.
    const DecisionMeasures m = measureDecisions(slide, {false, true, true, true});
    EXPECT_DOUBLE_EQ(m.movesPerSegment, 6.0);
    EXPECT_DOUBLE_EQ(m.slideShare, 1.0);
    EXPECT_DOUBLE_EQ(m.deepShare, 0.0);
    EXPECT_FALSE(decisionsHold(m, 8));

    // Three stones each pushed down and then right; the first is pushed down twice with a step between,
    // two segments of one direction, which is still no turn. Three pushes in a run fall short of a slide.
    const Board hall = drawnBoard({
        "###########",
        "#.........#",
        "#.o..o..o.#",
        "#.........#",
        "#.........#",
        "#@........#",
        "###########",
    });
    const SolutionShape routes = shapeOfSolution(hall, "uuuurDudDldRuuurrrDldRuurrrDldR");
    EXPECT_FALSE(routes.replayed);
    EXPECT_EQ(routes.pushes, 7);
    ASSERT_EQ(routes.segments.size(), 7u);
    const char directions[] = "DDRDRDR";
    const int stones[] = {0, 0, 0, 1, 1, 2, 2};
    for (size_t i = 0; i < routes.segments.size(); ++i) {
        EXPECT_EQ(routes.segments[i].firstPush, static_cast<int>(i));
        EXPECT_EQ(routes.segments[i].length, 1);
        EXPECT_EQ(routes.segments[i].direction, directions[i]);
        EXPECT_EQ(routes.segments[i].stone, stones[i]);
    }
    EXPECT_EQ(routes.sharedRoute, 3);
    EXPECT_EQ(routes.slidePushes, 0);
    const DecisionMeasures r = measureDecisions(routes, {true, true, false, true, true, true, false});
    EXPECT_DOUBLE_EQ(r.deepShare, 5.0 / 7.0);
    EXPECT_DOUBLE_EQ(r.slideShare, 0.0);
    EXPECT_FALSE(decisionsHold(r, 8)) << "three stones on one route";

    // Pushes of one stone in a row without a step are one segment; a turn straight after a push is another
    // stone's segment. A move the rules refuse ends the walk.
    const SolutionShape turn = shapeOfSolution(drawnBoard({"######", "#....#", "#.o..#", "#@o..#", "######"}),
                                               "RUl");
    ASSERT_EQ(turn.segments.size(), 2u);
    EXPECT_EQ(turn.segments[1].stone, 1);
    EXPECT_FALSE(shapeOfSolution(hall, "uuuurDR").replayed);
    EXPECT_EQ(shapeOfSolution(hall, "uuuurDR").pushes, 1);
}

// The fewest pushes that win a board, by a breadth-first search over every push the successor function offers
// that prunes nothing: positions told apart by their cells and the ball's region. -1 when none wins.
int fewestPushesPruningNothing(const Board& level)
{
    struct Node {
        std::vector<int32_t> grid;
        int x, z;
    };
    auto keyOf = [&](const int32_t* grid, int x, int z) {
        std::string key;
        for (int c = 0; c < BoardSize * BoardSize; ++c)
            key += static_cast<char>('0' + grid[c]);
        return key + std::to_string(::ballRegion(grid, x, z));
    };
    std::set<std::string> seen = {keyOf(level.grid, level.startX, level.startZ)};
    std::vector<Node> layer = {{std::vector<int32_t>(level.grid, level.grid + BoardSize * BoardSize),
                                level.startX, level.startZ}};
    for (int pushes = 0; !layer.empty(); ++pushes) {
        std::vector<Node> next;
        for (const Node& n : layer) {
            Board here = level;
            std::copy(n.grid.begin(), n.grid.end(), here.grid);
            bool exit = false;
            pushesFrom(here, n.x, n.z, &exit);
            if (exit)
                return pushes;
            for (const SolverStep& step : successorsOf(level, here.grid, n.x, n.z))
                if (seen.insert(keyOf(step.grid, step.ballX, step.ballZ)).second)
                    next.push_back({std::vector<int32_t>(step.grid, step.grid + BoardSize * BoardSize), step.ballX,
                                    step.ballZ});
        }
        layer.swap(next);
    }
    return -1;
}

// A small walled board of random floor, stones, holes and walls, the ball on a floor cell, an exit in the east
// wall behind a moat of holes.
Board randomBoard(uint64_t* rng)
{
    const int cols = 8, rows = 6;
    std::vector<std::string> drawing(rows, std::string(cols, '#'));
    std::vector<std::pair<int, int>> floor;
    for (int z = 1; z + 1 < rows; ++z)
        for (int x = 1; x + 1 < cols; ++x) {
            const char kinds[] = "....ooo_#";
            drawing[z][x] = x + 2 == cols && nextRandom(rng) % 3 != 0 ? '_' : kinds[nextRandom(rng) % 9];
            if (drawing[z][x] == '.')
                floor.push_back({x, z});
        }
    if (floor.empty())
        floor.push_back({1, 1});
    const auto start = floor[nextRandom(rng) % floor.size()];
    drawing[start.second][start.first] = '@';
    const int side = static_cast<int>(nextRandom(rng) % (rows - 2));
    drawing[1 + side][cols - 1] = 'E';
    Board b;
    EXPECT_TRUE(boardFromRows(drawing, &b));
    return b;
}

// Every rule the searches prune by is a proof of loss: on boards drawn at random, the fewest pushes and the
// judgement of the board are those of a search that prunes nothing.
TEST(SolveLevel, PrunesNothingThatCanStillWin)
{
    uint64_t rng = 0x70726F6F66ull;
    int won = 0;
    for (int i = 0; i < 400; ++i) {
        const Board b = randomBoard(&rng);
        const int fewest = fewestPushesPruningNothing(b);
        SolveLimits limits;
        limits.maxStates = 200000;
        const Solution s = solveLevel(b, limits);
        ASSERT_TRUE(s.solved || s.exhausted);
        const Outlook o = judgePosition(b, b.grid, b.startX, b.startZ, 200000);
        std::string drawing;
        for (int z = 0; z < b.rows; ++z) {
            for (int x = 0; x < b.cols; ++x)
                drawing += x == b.startX && z == b.startZ ? '@' : ".#o E_"[b.grid[x * BoardSize + z]];
            drawing += '\n';
        }
        ASSERT_EQ(s.pushes, fewest) << drawing;
        ASSERT_EQ(o == Outlook::Winnable, fewest >= 0) << drawing;
        won += fewest > 0;
    }
    RecordProperty("won_with_pushes", won);
}

// A stone is counted towards the holes on the way only when some walk of pushes could take it into an open
// hole, the ball behind it on a cell it could reach one day: lost boards that shows at once, and boards where a
// stone reaches its hole only in ways that must still be counted.
TEST(HolesToFill, CountOnlyTheStonesThatCouldStillReachAnOpenHole)
{
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int pushes;  // -1: lost, which must show at once
    } const cases[] = {
        // The west stone fills one of the two holes; the others are free to slide along the walls beside the
        // way, but never off them, since the ball can never stand between them and the wall.
        {"one stone for two holes, the others sliding along the walls north and south",
         {"########",
          "#..o.###",
          "#@o.__E#",
          "#..o.###",
          "########"}, -1},
        {"one stone for two holes, the others sliding along the walls west and east",
         {"#####",
          "#.@.#",
          "#.o.#",
          "#o.o#",
          "#._.#",
          "##_##",
          "##E##",
          "#####"}, -1},
        {"a stone that reaches its hole round a corner",
         {"#######",
          "##@####",
          "#.o.###",
          "#...._E",
          "#######"}, 4},
        // The west stone's way runs through the east one's cell and across the hole that one fills.
        {"a stone that reaches its hole only after another has moved",
         {"#########",
          "#...#####",
          "#@o.o__.E",
          "#...#####",
          "#########"}, 5},
        {"a stone the ball can get behind only across a hole filled first", {"########", "#@o_.o_E", "########"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board b = drawnBoard(c.rows);
        ASSERT_EQ(fewestPushesPruningNothing(b), c.pushes);
        const Outlook o = judgePosition(b, b.grid, b.startX, b.startZ, 20000);
        EXPECT_EQ(o, c.pushes < 0 ? Outlook::LostAtOnce : Outlook::Winnable);
        for (bool bound : {true, false}) {
            SolveLimits limits;
            limits.maxStates = 20000;
            limits.bound = bound;
            EXPECT_EQ(solveLevel(b, limits).pushes, c.pushes);
        }
    }
}

class SolverPlay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useFakeClock(); }
};

struct GamePush {
    int x, z, dx, dz;
    bool operator<(const GamePush& o) const
    {
        return std::tie(x, z, dx, dz) < std::tie(o.x, o.z, o.dx, o.dz);
    }
    bool operator==(const GamePush& o) const { return !(*this < o) && !(o < *this); }
};

int keyFor(int dx, int dz)
{
    return dx < 0 ? VkLeft : dx > 0 ? VkRight : dz < 0 ? VkUp : VkDown;
}

// The cells the ball can roll to from where it stands, by the game's own rule.
std::vector<int> ballRegion()
{
    std::vector<int> cells = {static_cast<int>(game.cellX * BoardSize + game.cellZ)};
    std::vector<bool> seen(BoardSize * BoardSize, false);
    seen[cells[0]] = true;
    const int d[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (size_t i = 0; i < cells.size(); ++i)
        for (const auto& dir : d) {
            const int x = cells[i] / BoardSize, z = cells[i] % BoardSize;
            if (classifyRequest(game.grid, x, z, dir[0], dir[1]) != RequestResult::Roll)
                continue;
            const int t = (x + dir[0]) * BoardSize + z + dir[1];
            if (game.grid[t] != Exit && !seen[t]) {
                seen[t] = true;
                cells.push_back(t);
            }
        }
    return cells;
}

// Puts the ball on a cell of its region at rest, as if it had rolled there.
void standOn(int cell)
{
    game.cellX = static_cast<uint32_t>(cell / BoardSize);
    game.cellZ = static_cast<uint32_t>(cell % BoardSize);
    game.ballX = static_cast<float>(game.cellX);
    game.ballZ = static_cast<float>(game.cellZ);
}

// Every push the real game update starts from the ball's region, each played to its finish, with the board
// it leaves; the game is put back as it was after each.
struct PlayedPush {
    GamePush push;
    GameState after;
};

std::vector<PlayedPush> pushesTheGameAllows()
{
    std::vector<PlayedPush> found;
    const GameState before = game;
    const int d[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    for (int cell : ballRegion())
        for (const auto& dir : d) {
            standOn(cell);
            const int key = keyFor(dir[0], dir[1]);
            game.keys[key] = true;
            advanceFakeTime(17.0);
            playFrame();
            game.keys[key] = false;
            if (game.pushing) {
                playUntilIdle();
                found.push_back({{cell / BoardSize, cell % BoardSize, dir[0], dir[1]}, game});
            }
            game = before;
        }
    return found;
}

TEST_F(SolverPlay, PushesEqualWhatTheGameAllowsInEveryLevel)
{
    uint64_t rng = 0x6C6576656C73ull;
    auto randomBelow = [&rng](uint64_t n) { return nextRandom(&rng) % n; };
    for (int level = 0; level < LevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        setFakeTime(1000.0);
        startLevel(level);
        const Board board = boardFromTable(level);
        for (int turn = 0; turn < 12; ++turn) {
            const std::vector<SolverStep> steps = successorsOf(board, game.grid, game.cellX, game.cellZ);
            const std::vector<PlayedPush> played = pushesTheGameAllows();
            std::vector<GamePush> solverPushes, gamePushes;
            for (const SolverStep& s : steps)
                solverPushes.push_back({s.push.x, s.push.z, s.push.dx, s.push.dz});
            for (const PlayedPush& p : played)
                gamePushes.push_back(p.push);
            std::sort(solverPushes.begin(), solverPushes.end());
            std::sort(gamePushes.begin(), gamePushes.end());
            ASSERT_EQ(solverPushes, gamePushes) << "turn " << turn;

            for (const PlayedPush& p : played) {
                const auto step = std::find_if(steps.begin(), steps.end(), [&](const SolverStep& s) {
                    return GamePush{s.push.x, s.push.z, s.push.dx, s.push.dz} == p.push;
                });
                // The board the game leaves is the board the solver stores, cell for cell.
                for (int x = 0; x < board.cols; ++x)
                    for (int z = 0; z < board.rows; ++z)
                        ASSERT_EQ(p.after.grid[x * BoardSize + z], step->grid[x * BoardSize + z])
                            << "turn " << turn << ", cell (" << x << ", " << z << ")";
                EXPECT_EQ(static_cast<int>(p.after.cellX), step->ballX);
                EXPECT_EQ(static_cast<int>(p.after.cellZ), step->ballZ);
                EXPECT_EQ(packPosition(board, p.after.grid, p.after.cellX, p.after.cellZ), step->packed);
            }
            if (played.empty())
                break;
            // Now and then the last push is taken back, as a player would.
            if (game.undoValid && randomBelow(4) == 0) {
                undoLastPush();
                continue;
            }
            const GamePush& next = played[randomBelow(played.size())].push;
            standOn(next.x * BoardSize + next.z);
            const char letter = next.dx < 0 ? 'L' : next.dx > 0 ? 'R' : next.dz < 0 ? 'U' : 'D';
            ASSERT_EQ(replayMoves(std::string(1, letter)).failedAtMove, -1);
        }
    }
}

}  // namespace
