// The level report's searches: the canonical line against a plain search over single key presses, the stored
// solutions as canonical lines, the plain test, deep traps, the search count, and sub-routes.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <queue>
#include <string>
#include <tuple>
#include <vector>

#include "game/levels.h"
#include "game/request.h"
#include "game/solver.h"
#include "game/state.h"
#include "tools/levels/canonical.h"
#include "tools/levels/measures.h"

namespace {

struct StoredSolution {
    int level;
    const char* moves;
};

const StoredSolution Stored[] = {
#include "level_solutions.inc"
};

Board drawnBoard(const std::vector<std::string>& rows)
{
    Board b;
    EXPECT_TRUE(boardFromRows(rows, &b));
    return b;
}

// The fewest pushes and then the fewest key presses that win, by a search over single presses that knows
// nothing but the rules: each press costs a move, a push also a push.
std::pair<int, int> fewestByPresses(const Board& level)
{
    struct Node {
        int pushes, moves;
        std::string key;
        bool operator>(const Node& o) const { return std::tie(pushes, moves) > std::tie(o.pushes, o.moves); }
    };
    const int dirs[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
    auto keyOf = [&](const int32_t* grid, int x, int z) {
        std::string k(1, static_cast<char>(x));
        k += static_cast<char>(z);
        for (int cx = 0; cx < level.cols; ++cx)
            for (int cz = 0; cz < level.rows; ++cz)
                k += static_cast<char>(grid[cx * BoardSize + cz]);
        return k;
    };
    std::map<std::string, std::pair<int, int>> best;
    std::priority_queue<Node, std::vector<Node>, std::greater<Node>> open;
    const std::string start = keyOf(level.grid, level.startX, level.startZ);
    best[start] = {0, 0};
    open.push({0, 0, start});
    int32_t grid[BoardSize * BoardSize];
    while (!open.empty()) {
        const Node n = open.top();
        open.pop();
        if (best[n.key] != std::make_pair(n.pushes, n.moves))
            continue;
        std::memcpy(grid, level.grid, sizeof grid);
        const int x = n.key[0], z = n.key[1];
        size_t i = 2;
        for (int cx = 0; cx < level.cols; ++cx)
            for (int cz = 0; cz < level.rows; ++cz)
                grid[cx * BoardSize + cz] = n.key[i++];
        for (const auto& d : dirs) {
            const RequestResult r = classifyRequest(grid, x, z, d[0], d[1]);
            if (r == RequestResult::Blocked)
                continue;
            if (r == RequestResult::Roll && grid[(x + d[0]) * BoardSize + z + d[1]] == Exit)
                return {n.pushes, n.moves + 1};
            int32_t next[BoardSize * BoardSize];
            std::memcpy(next, grid, sizeof next);
            const bool push = r != RequestResult::Roll;
            if (push)
                pushStone(next, x, z, d[0], d[1]);
            const std::string k = keyOf(next, x + d[0], z + d[1]);
            const std::pair<int, int> cost = {n.pushes + push, n.moves + 1};
            auto found = best.find(k);
            if (found == best.end() || cost < found->second) {
                best[k] = cost;
                open.push({cost.first, cost.second, k});
            }
        }
    }
    return {-1, -1};
}

int pushesIn(const std::string& moves)
{
    int n = 0;
    for (char c : moves)
        n += c == 'U' || c == 'D' || c == 'L' || c == 'R';
    return n;
}

TEST(CanonicalLine, IsTheFewestMovesAmongTheFewestPushWins)
{
    // The solver's own line takes more moves than it must here: the near stone is the first it finds.
    const std::vector<Board> boards = {
        drawnBoard({
            "#########",
            "#.......#",
            "#.o...o.#",
            "#...@...#",
            "##_###_##",
            "#.......#",
            "####E####",
        }),
        drawnBoard({"########", "#@o.._.E", "########"}),
        boardFromTable(0), boardFromTable(1), boardFromTable(2), boardFromTable(3), boardFromTable(4),
        boardFromTable(5), boardFromTable(6), boardFromTable(11),
    };
    for (size_t i = 0; i < boards.size(); ++i) {
        SCOPED_TRACE("board " + std::to_string(i));
        const CanonicalLine line = findCanonicalLine(boards[i]);
        ASSERT_TRUE(line.found);
        const std::pair<int, int> fewest = fewestByPresses(boards[i]);
        EXPECT_EQ(line.pushes, fewest.first);
        EXPECT_EQ(static_cast<int>(line.moves.size()), fewest.second);
        EXPECT_EQ(pushesIn(line.moves), line.pushes);
        const SolutionShape played = shapeOfSolution(boards[i], line.moves);
        EXPECT_TRUE(played.replayed) << line.moves;
        EXPECT_EQ(played.moves, static_cast<int>(line.moves.size()));
    }
}

TEST(CanonicalLine, IsTheStoredSolutionOfEveryLevelSmallEnoughToSearchHere)
{
    // The report and the tests judge the same line: the stored one is the search's own, ties and all.
    for (const StoredSolution& s : Stored) {
        if (s.level > 8 && s.level != 11 && s.level != 14)
            continue;
        SCOPED_TRACE("level " + std::to_string(s.level));
        EXPECT_EQ(findCanonicalLine(boardFromTable(s.level)).moves, s.moves);
    }
}

TEST(PlainTest, FailsOnlyWhereAGlanceShowsTheLoss)
{
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool passes;
    };
    const Case cases[] = {
        {"a stone for the one hole", {"#######", "#@.o._E", "#######"}, true},
        {"the way is open", {"#####", "#@..E", "#####"}, true},
        {"a stone in a corner is a wall for good", {"####", "#o.#", "#@.#", "##E#"}, true},
        {"a frozen stone on the only way", {"#####", "#@.oE", "#..##", "#####"}, false},
        {"two stones frozen together on the only way", {"######", "#@ooE#", "#..###", "######"}, false},
        {"no stone left for the hole", {"######", "#@.._E", "######"}, false},
        {"a stone along the wall that can never come off it", {"#######", "#..o..#", "#@..._E", "#######"}, false},
        {"two holes on the way and one usable stone", {"########", "#@o.__.E", "########"}, false},
        {"a second way with fewer holes", {"########", "#@o.__.E", "#..._..#", "########"}, true},
    };
    for (const Case& c : cases) {
        const Board b = drawnBoard(c.rows);
        EXPECT_EQ(passesPlainTest(b, b.grid, b.startX, b.startZ), c.passes) << c.what;
    }
}

TEST(DeepTraps, AreLossesThePlainTestMissesForThreePushesMore)
{
    // The stone must go east into the hole. Pushed west from the loop's far side, it is lost, since the ball
    // can never get west of it again, yet it can be pushed on west three times and still look usable for the
    // hole: a deep trap. With the west end two cells nearer, the third push more freezes it against the end
    // wall, which the plain test sees: no deep trap.
    const Board deep = drawnBoard({
        "############",
        "#......o.._E",
        "######.#.###",
        "######@..###",
        "############",
    });
    const Board shallow = drawnBoard({
        "############",
        "###....o.._E",
        "######.#.###",
        "######@..###",
        "############",
    });
    EXPECT_TRUE(deepTrapBeside(deep, deep.grid, deep.startX, deep.startZ, 100000));
    EXPECT_FALSE(deepTrapBeside(shallow, shallow.grid, shallow.startX, shallow.startZ, 100000));
    // A push that does not lose is no trap, however long it leaves the stone looking usable.
    const Board open = drawnBoard({
        "############",
        "#......o.._E",
        "#.....#.#.##",
        "#.....#@..##",
        "############",
    });
    EXPECT_FALSE(deepTrapBeside(open, open.grid, open.startX, open.startZ, 100000));
}

TEST(SearchCount, CountsThePositionsExpandedBeforeTheWin)
{
    // One stone pushed three times into the hole: the start and the two positions between are expanded.
    const Board corridor = drawnBoard({"#########", "#@o.._.E#", "#########"});
    const SearchCount c = countSearch(corridor);
    EXPECT_TRUE(c.reached);
    EXPECT_EQ(c.pushes, 3);
    EXPECT_EQ(c.expanded, 3u);
}

TEST(SharedRoutes, AreAlikeInDirectionsAndLengths)
{
    // Three stones each pushed down once and right once make one sub-route; when one of them goes right
    // twice, only two make it.
    const Board hall = drawnBoard({
        "############",
        "#..........#",
        "#.o..o..o..#",
        "#..........#",
        "#..........#",
        "#@.........#",
        "############",
    });
    EXPECT_EQ(shapeOfSolution(hall, "uuuurDldRuurrrDldRuurrrDldR").sharedRoute, 3);
    EXPECT_EQ(shapeOfSolution(hall, "uuuurDldRuurrrDldRuurrrDldRR").sharedRoute, 2);
}

}  // namespace
