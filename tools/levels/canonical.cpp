// The canonical line, the plain test, deep traps and the search count, all on the game's rules
// (classifyRequest and pushStone of game/request.h).
#include "tools/levels/canonical.h"

#include <algorithm>
#include <cstring>

#include "game/request.h"
#include "game/solver.h"
#include "game/state.h"

namespace {

constexpr int Cells = BoardSize * BoardSize;

// The stride is BoardSize whatever the level's cols and rows, so an index names the same cell in
// every grid here. Both coordinates must lie in 0..BoardSize-1; a z of -1 would alias the last
// cell of the row before.
int cellIndex(int x, int z) { return x * BoardSize + z; }
int cellX(int c) { return c / BoardSize; }
int cellZ(int c) { return c % BoardSize; }

struct Grid {
    // Wrapped in a struct so that a whole board can be copied by assignment, as the replays do
    // with grid = next.
    int32_t cell[Cells];
};

// The ball's walk from a cell: every cell it can roll to in order of distance, how it got there, the pushes
// open from them in the walk's order, and the nearest cell beside an exit.
struct Walk {
    // Serves as the queue of the search as well as its result; a cell enters at most once, so
    // Cells entries suffice.
    int order[Cells];
    int count = 0;
    // Stays -1 for a cell the ball cannot roll to, and for an exit, which is noted but not
    // entered.
    int distance[Cells];
    int cameBy[Cells];  // the direction of the last step onto the cell, -1 for the start
    struct Push {
        int from, dir;
    } pushes[4 * Cells];
    int pushCount = 0;
    int exitFrom = -1, exitDir = -1;  // the nearest cell with an exit a roll away, and that roll
    // The smallest index among the reached cells; countSearch uses it to stand for the ball's
    // whole region.
    int lowest = Cells;

    // Breadth-first search that leaves the board untouched. The counters and distances are reset
    // here, so one Walk can be run again on another board; cameBy keeps stale values for cells not
    // reached this time.
    void run(const int32_t* grid, int start)
    {
        std::fill(distance, distance + Cells, -1);
        count = pushCount = 0;
        exitFrom = exitDir = -1;
        lowest = start;
        order[count++] = start;
        distance[start] = 0;
        cameBy[start] = -1;
        for (int i = 0; i < count; ++i) {
            const int c = order[i];
            for (int d = 0; d < 4; ++d) {
                const SolverDirection& dir = SolverDirections[d];
                const RequestResult r = classifyRequest(grid, cellX(c), cellZ(c), dir.dx, dir.dz);
                if (r == RequestResult::Blocked)
                    continue;
                // Neither blocked nor a roll means the request moves a stone. The push is noted
                // but not followed, since the walk covers only what the ball reaches without
                // changing the board.
                if (r != RequestResult::Roll) {
                    pushes[pushCount++] = {c, d};
                    continue;
                }
                const int t = cellIndex(cellX(c) + dir.dx, cellZ(c) + dir.dz);
                if (grid[t] == Exit) {
                    // Cells leave the queue in order of distance, so the first exit met is a
                    // nearest one; a later one just as near does not replace it.
                    if (exitFrom < 0) {
                        exitFrom = c;
                        exitDir = d;
                    }
                } else if (distance[t] < 0) {
                    distance[t] = distance[c] + 1;
                    cameBy[t] = d;
                    order[count++] = t;
                    lowest = std::min(lowest, t);
                }
            }
        }
    }

    // The step letters from the start to `to`, appended to *out.
    void spell(int to, std::string* out) const
    {
        // The way is traced back from `to`, so the letters are gathered last first and appended in
        // reverse. `to` must have been reached by the latest run; for the start itself nothing is
        // appended.
        std::string steps;
        for (int c = to; cameBy[c] >= 0;) {
            const SolverDirection& dir = SolverDirections[cameBy[c]];
            steps += dir.step;
            c = cellIndex(cellX(c) - dir.dx, cellZ(c) - dir.dz);
        }
        out->append(steps.rbegin(), steps.rend());
    }
};

// The cells of a level that play can change (a stone's cells and the live holes), two bits each, and the
// ball's cell in a last word.
struct Layout {
    Board level;
    Grid base;  // the level with every changing cell emptied to Floor
    std::vector<int> slots;
    int words = 0;

    explicit Layout(const Board& board) : level(board)
    {
        // Decides which cells get a slot. A stone or hole that came to lie outside these cells
        // would be lost by encode, so the analysis has to cover every cell that play can change.
        const LevelAnalysis a = analyzeLevel(board);
        std::memcpy(base.cell, board.grid, sizeof base.cell);
        for (int c = 0; c < Cells; ++c)
            if (a.stoneCells[c] || a.liveHole[c]) {
                slots.push_back(c);
                base.cell[c] = Floor;
            }
        // Rounds the slot bits up to whole words and adds one for the ball: 32 slots give (64 +
        // 63) / 64 + 1 = 2 words, 33 slots give (66 + 63) / 64 + 1 = 3.
        words = static_cast<int>((slots.size() * 2 + 63) / 64) + 1;
    }

    // Writes exactly `words` words. Equal boards with the ball on equal cells give equal words,
    // which is what lets Store compare positions word by word.
    void encode(const int32_t* grid, int ball, uint64_t* out) const
    {
        std::fill(out, out + words, 0);
        for (size_t i = 0; i < slots.size(); ++i) {
            const int32_t code = grid[slots[i]];
            // Anything but a stone or a hole is stored as 0 and comes back from decode as Floor.
            const uint64_t v = code == Stone ? 1 : code == Hole ? 2 : 0;
            // 32 slots share a word: slot 33 goes to word 1, bits 2 and 3.
            out[i / 32] |= v << (2 * (i % 32));
        }
        out[words - 1] = static_cast<uint64_t>(ball);
    }

    // Rebuilds the full board from the base and the slots, and returns the ball's cell. The
    // caller's grid needs no clearing first.
    int decode(const uint64_t* s, int32_t* grid) const
    {
        std::memcpy(grid, base.cell, sizeof(int32_t) * Cells);
        for (size_t i = 0; i < slots.size(); ++i) {
            const uint64_t v = s[i / 32] >> (2 * (i % 32)) & 3;
            if (v != 0)
                grid[slots[i]] = v == 1 ? Stone : Hole;
        }
        return static_cast<int>(s[words - 1]);
    }
};

// Positions stored once each, found again by their hash.
struct Store {
    int words;
    // Positions lie end to end, `words` words each, so a position's number times `words` is its
    // offset. Adding one can move the arena, so a pointer from at() must not be kept across
    // find().
    std::vector<uint64_t> arena;
    std::vector<uint32_t> slots;  // position number + 1, 0 for an empty slot
    // Table size less one. The size stays a power of two, so that the mask can replace a modulo.
    uint64_t mask = 1023;

    explicit Store(int w) : words(w), slots(1024, 0) {}

    uint64_t count() const { return arena.size() / static_cast<uint64_t>(words); }
    const uint64_t* at(uint32_t n) const { return arena.data() + static_cast<uint64_t>(n) * words; }

    static uint64_t hashOf(const uint64_t* s, int words)
    {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (int i = 0; i < words; ++i) {
            h ^= s[i] + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ull;
        }
        // Folds the high bits into the low ones, since the mask keeps only the low bits.
        return h ^ (h >> 31);
    }

    // Returns the number of the position, adding it if it is new. Numbers run from 0 in order of
    // arrival and do not change, so callers keep their own records in vectors with the same index.
    // `s` must not point into the arena.
    uint32_t find(const uint64_t* s, bool* added)
    {
        for (uint64_t i = hashOf(s, words) & mask;; i = (i + 1) & mask) {
            if (slots[i] == 0) {
                const uint32_t fresh = static_cast<uint32_t>(count());
                arena.insert(arena.end(), s, s + words);
                slots[i] = fresh + 1;
                *added = true;
                // Keeps the table at most half full, so that the probing loop always meets an
                // empty slot. With 1024 slots, the 513th position triggers the growth.
                if (2 * count() > slots.size())
                    grow();
                return fresh;
            }
            if (std::equal(s, s + words, at(slots[i] - 1))) {
                *added = false;
                return slots[i] - 1;
            }
        }
    }

    void grow()
    {
        slots.assign(slots.size() * 2, 0);
        mask = slots.size() - 1;
        // The stored positions are all different, so they are placed again by hash alone, without
        // comparing.
        for (uint32_t n = 0; n < count(); ++n) {
            uint64_t i = hashOf(at(n), words) & mask;
            while (slots[i] != 0)
                i = (i + 1) & mask;
            slots[i] = n + 1;
        }
    }
};

bool inArea(const Board& level, int x, int z)
{
    return x >= 0 && z >= 0 && x < level.cols && z < level.rows;
}

// The board after the ball on `from` pushes towards `dir`; returns the ball's cell after it.
int playPush(const int32_t* grid, int from, int dir, int32_t* out)
{
    // `out` must be a different board from `grid`; callers copy it back when they play on.
    std::memcpy(out, grid, sizeof(int32_t) * Cells);
    const SolverDirection& d = SolverDirections[dir];
    pushStone(out, cellX(from), cellZ(from), d.dx, d.dz);
    // The ball follows the stone into the cell it left.
    return cellIndex(cellX(from) + d.dx, cellZ(from) + d.dz);
}

// Holds a deep trap's three pushes more: some walk of `depth` pushes from here on which every board passes.
bool passesFor(const Board& level, const int32_t* grid, int ball, int depth)
{
    // A board with no push open fails at any depth above 0, and one with an exit in reach gets no
    // special treatment.
    if (depth == 0)
        return true;
    Walk walk;
    walk.run(grid, ball);
    Grid next;
    for (int i = 0; i < walk.pushCount; ++i) {
        const int b = playPush(grid, walk.pushes[i].from, walk.pushes[i].dir, next.cell);
        // The cheap test comes first, so the search goes deeper only from boards that pass. The
        // search stops at the first line that holds.
        if (passesPlainTest(level, next.cell, cellX(b), cellZ(b)) && passesFor(level, next.cell, b, depth - 1))
            return true;
    }
    return false;
}

constexpr int DeepTrapPushes = 3;

}  // namespace

// A quick optimistic filter: stones that can still move are treated as if they were never in the
// way, and neither the order of pushes nor the ball's access to them is checked. Passing is
// therefore no proof that the position can be won. The work arrays are static per thread and
// refilled on each call.
bool passesPlainTest(const Board& level, const int32_t* grid, int ballX, int ballZ)
{
    // Everything outside the level's cols and rows counts as wall, even where the array has cells.
    auto codeAt = [&](int x, int z) { return inArea(level, x, z) ? grid[cellIndex(x, z)] : int32_t(Wall); };
    // Frozen: the largest set of stones each of which, on both axes, has a wall or another of the set beside it.
    static thread_local bool frozen[Cells];
    std::fill(frozen, frozen + Cells, false);
    for (int x = 0; x < level.cols; ++x)
        for (int z = 0; z < level.rows; ++z)
            frozen[cellIndex(x, z)] = grid[cellIndex(x, z)] == Stone;
    // True for what will not give way: any code besides floor, stone and hole, and a stone still
    // held to be frozen.
    auto stops = [&](int x, int z) {
        const int32_t code = codeAt(x, z);
        return (code != Floor && code != Stone && code != Hole) || (code == Stone && frozen[cellIndex(x, z)]);
    };
    // Starts with every stone frozen and releases those that lack a stop on one axis, until
    // nothing changes, because each release can free a neighbour. Four stones in a square hold
    // each other and stay; a lone stone along a straight wall is released, one in a corner is not.
    for (bool changed = true; changed;) {
        changed = false;
        for (int x = 0; x < level.cols; ++x)
            for (int z = 0; z < level.rows; ++z) {
                const int c = cellIndex(x, z);
                if (frozen[c] && !((stops(x - 1, z) || stops(x + 1, z)) && (stops(x, z - 1) || stops(x, z + 1)))) {
                    frozen[c] = false;
                    changed = true;
                }
            }
    }
    // Where a stone, the other free stones aside, can be pushed from into an open hole: found backwards from
    // the holes. The ball may stand wherever nothing is fixed for good.
    auto open = [&](int x, int z) { return !stops(x, z); };
    static thread_local bool fills[Cells];
    static thread_local int queue[Cells];
    std::fill(fills, fills + Cells, false);
    int count = 0;
    for (int x = 0; x < level.cols; ++x)
        for (int z = 0; z < level.rows; ++z)
            if (grid[cellIndex(x, z)] == Hole) {
                fills[cellIndex(x, z)] = true;
                queue[count++] = cellIndex(x, z);
            }
    for (int i = 0; i < count; ++i) {
        const int t = queue[i];
        for (const SolverDirection& d : SolverDirections) {
            // A stone pushed along d into t came from one cell back, and the ball stood one cell
            // further back; both cells must be open.
            const int x = cellX(t) - d.dx, z = cellZ(t) - d.dz;
            if (!inArea(level, x, z) || fills[cellIndex(x, z)] || codeAt(x, z) == Hole || !open(x, z) ||
                !open(x - d.dx, z - d.dz))
                continue;
            fills[cellIndex(x, z)] = true;
            queue[count++] = cellIndex(x, z);
        }
    }
    int usable = 0;
    for (int x = 0; x < level.cols; ++x)
        for (int z = 0; z < level.rows; ++z) {
            // Counts stones, not pairs of stone and hole: two stones that can only reach the same
            // hole both count.
            const int c = cellIndex(x, z);
            usable += grid[c] == Stone && !frozen[c] && fills[c];
        }
    // The fewest open holes on a way from the ball to an exit, free stones crossed as if pushed aside.
    static thread_local int cost[Cells];
    // Filled from both ends, starting in the middle. The cost of a step depends only on the cell
    // entered and cells leave in order of cost, so each cell is put in at most once and neither
    // end can overrun.
    static thread_local int deque[2 * Cells + 2];
    std::fill(cost, cost + Cells, -1);
    int head = Cells + 1, tail = Cells + 1;
    const int start = cellIndex(ballX, ballZ);
    cost[start] = 0;
    deque[tail++] = start;
    static thread_local bool done[Cells];
    std::fill(done, done + Cells, false);
    while (head < tail) {
        const int c = deque[head++];
        if (done[c])
            continue;
        done[c] = true;
        for (const SolverDirection& d : SolverDirections) {
            const int x = cellX(c) + d.dx, z = cellZ(c) + d.dz;
            const int32_t code = codeAt(x, z);
            // The first cell taken that has an exit beside it has the lowest cost of all such
            // cells, so the answer is final. With two holes on the cheapest way and one usable
            // stone, 2 <= 1 fails.
            if (code == Exit)
                return cost[c] <= usable;
            if (!open(x, z))
                continue;
            const int t = cellIndex(x, z);
            // Entering an open hole costs one stone to fill it. Free cells go to the front of the
            // deque and holes to the back, which keeps it ordered by cost.
            const int step = code == Hole ? 1 : 0;
            if (cost[t] >= 0 && cost[t] <= cost[c] + step)
                continue;
            cost[t] = cost[c] + step;
            if (step == 0)
                deque[--head] = t;
            else
                deque[tail++] = t;
        }
    }
    return false;
}

// Searches in layers of equal push count, so the first layer with a win has the fewest pushes
// among the boards that pass the plain test; moves decide within the layer. Positions keep the
// ball's exact cell, not its region, because the moves still to come depend on it.
CanonicalLine findCanonicalLine(const Board& level, uint64_t maxPositions)
{
    CanonicalLine line;
    const Layout layout(level);
    const int words = layout.words;
    Store store(words);
    // The best way known to a position, under the same number as in the store: total moves, the
    // position before it, and the push that led here, with `from` the cell the ball pushed from.
    struct Seen {
        uint32_t moves, parent;
        int16_t from;
        int8_t dir;
        uint16_t pushes;
    };
    std::vector<Seen> seen;
    std::vector<uint64_t> key(words);
    Grid grid, next;
    bool added = false;
    layout.encode(level.grid, cellIndex(level.startX, level.startZ), key.data());
    // The start takes number 0, on which the tracing back of parents relies. It has no push, hence
    // the -1 values.
    store.find(key.data(), &added);
    seen.push_back({0, 0, -1, -1, 0});
    std::vector<uint32_t> layer = {0}, following;
    Walk walk;
    for (uint16_t pushes = 0; !layer.empty(); ++pushes) {
        // Stable, so positions with equal moves keep their order of discovery and the result is
        // the same on every run.
        std::stable_sort(layer.begin(), layer.end(),
                         [&](uint32_t a, uint32_t b) { return seen[a].moves < seen[b].moves; });
        // A win at this many pushes: the fewest moves of all, the first found among equals.
        int64_t best = -1;
        uint32_t bestMoves = 0;
        for (const uint32_t n : layer) {
            const int ball = layout.decode(store.at(n), grid.cell);
            walk.run(grid.cell, ball);
            if (walk.exitFrom < 0)
                continue;
            // The moves so far, the walk to the cell beside the exit, and one more for the roll
            // onto it.
            const uint32_t total = seen[n].moves + static_cast<uint32_t>(walk.distance[walk.exitFrom]) + 1;
            if (best < 0 || total < bestMoves) {
                best = n;
                bestMoves = total;
            }
        }
        if (best >= 0) {
            std::vector<uint32_t> chain;
            // Follows the parents back to the start, which is left out because no push leads to
            // it.
            for (uint32_t n = static_cast<uint32_t>(best); n != 0; n = seen[n].parent)
                chain.push_back(n);
            std::reverse(chain.begin(), chain.end());
            std::memcpy(grid.cell, level.grid, sizeof grid.cell);
            int ball = cellIndex(level.startX, level.startZ);
            // Replays the pushes from the level's own board, running the walk anew each time to
            // spell the steps between them.
            for (const uint32_t n : chain) {
                walk.run(grid.cell, ball);
                walk.spell(seen[n].from, &line.moves);
                line.moves += SolverDirections[seen[n].dir].push;
                ball = playPush(grid.cell, seen[n].from, seen[n].dir, next.cell);
                grid = next;
            }
            walk.run(grid.cell, ball);
            walk.spell(walk.exitFrom, &line.moves);
            line.moves += SolverDirections[walk.exitDir].step;
            line.found = true;
            line.pushes = pushes;
            line.positions = store.count();
            return line;
        }
        following.clear();
        for (const uint32_t n : layer) {
            const int ball = layout.decode(store.at(n), grid.cell);
            walk.run(grid.cell, ball);
            for (int i = 0; i < walk.pushCount; ++i) {
                const Walk::Push& p = walk.pushes[i];
                const int b = playPush(grid.cell, p.from, p.dir, next.cell);
                // Boards that fail are not stored, so they count towards neither the positions nor
                // the budget.
                if (!passesPlainTest(level, next.cell, cellX(b), cellZ(b)))
                    continue;
                layout.encode(next.cell, b, key.data());
                const uint32_t m = store.find(key.data(), &added);
                const uint32_t moves = seen[n].moves + static_cast<uint32_t>(walk.distance[p.from]) + 1;
                const Seen fresh = {moves, n, static_cast<int16_t>(p.from), static_cast<int8_t>(p.dir),
                                    static_cast<uint16_t>(pushes + 1)};
                if (added) {
                    seen.push_back(fresh);
                    following.push_back(m);
                } else if (seen[m].pushes == pushes + 1 && moves < seen[m].moves) {
                    seen[m] = fresh;
                }
            }
            // Checked after a position's pushes have all been tried, so the count can end somewhat
            // above the limit.
            if (store.count() >= maxPositions) {
                line.overBudget = true;
                line.positions = store.count();
                return line;
            }
        }
        layer.swap(following);
    }
    // Every position that passes the plain test has been expanded without reaching an exit.
    line.positions = store.count();
    return line;
}

// Looks for one push from here that leads to a lost position which the plain test does not reveal,
// either at once or along some line of DeepTrapPushes further pushes.
bool deepTrapBeside(const Board& level, const int32_t* grid, int ballX, int ballZ, uint64_t judgeBudget)
{
    Walk walk;
    walk.run(grid, cellIndex(ballX, ballZ));
    Grid next;
    for (int i = 0; i < walk.pushCount; ++i) {
        const int b = playPush(grid, walk.pushes[i].from, walk.pushes[i].dir, next.cell);
        if (!passesPlainTest(level, next.cell, cellX(b), cellZ(b)) ||
            !passesFor(level, next.cell, b, DeepTrapPushes))
            continue;
        // The judge runs only on boards that passed both tests, each time with the full budget.
        // Any outlook other than the two lost ones counts as no trap.
        const Outlook o = judgePosition(level, next.cell, cellX(b), cellZ(b), judgeBudget);
        if (o == Outlook::Lost || o == Outlook::LostAtOnce)
            return true;
    }
    return false;
}

// Replays the line and returns one entry per push, none for steps. An unknown letter, or a move
// the rules do not allow as written, ends the replay with the entries gathered so far.
std::vector<bool> deepTrapsAlong(const Board& level, const std::string& moves, uint64_t judgeBudget)
{
    std::vector<bool> deep;
    Grid grid, next;
    std::memcpy(grid.cell, level.grid, sizeof grid.cell);
    int ball = cellIndex(level.startX, level.startZ);
    char last = 0;
    for (const char m : moves) {
        int dir = -1;
        for (int d = 0; d < 4; ++d)
            if (m == SolverDirections[d].step || m == SolverDirections[d].push)
                dir = d;
        if (dir < 0)
            return deep;
        const SolverDirection& d = SolverDirections[dir];
        const RequestResult r = classifyRequest(grid.cell, cellX(ball), cellZ(ball), d.dx, d.dz);
        const bool push = m == d.push;
        // The letter must agree with the board: a push letter where the ball would merely roll
        // ends the replay, as does a step letter where a stone would move.
        if (r == RequestResult::Blocked || push != (r != RequestResult::Roll))
            return deep;
        if (push) {
            // A push that carries the same stone on in the same direction begins no segment.
            deep.push_back(last != m && deepTrapBeside(level, grid.cell, cellX(ball), cellZ(ball), judgeBudget));
            ball = playPush(grid.cell, ball, dir, next.cell);
            grid = next;
        } else {
            ball = cellIndex(cellX(ball) + d.dx, cellZ(ball) + d.dz);
        }
        // Steps are remembered too, so a step between two equal pushes starts a new segment: push,
        // push, step, push gives a judged entry, false, and another judged entry.
        last = m;
    }
    return deep;
}

// Counts pushes only, so positions that differ just in where the ball stands within its region are
// merged by storing the region's lowest cell. This relies on rolls being reversible, so that every
// cell of a region yields the same lowest one.
SearchCount countSearch(const Board& level, uint64_t maxPositions)
{
    SearchCount result;
    const Layout layout(level);
    Store store(layout.words);
    std::vector<uint16_t> depth;
    std::vector<uint64_t> key(layout.words);
    Grid grid, next;
    Walk walk, region;
    bool added = false;
    region.run(level.grid, cellIndex(level.startX, level.startZ));
    layout.encode(level.grid, region.lowest, key.data());
    store.find(key.data(), &added);
    depth.push_back(0);
    // The store doubles as the queue: numbers follow the order of discovery, so positions are
    // expanded in order of depth and the first with an exit in reach has the fewest pushes.
    for (uint32_t n = 0; n < store.count(); ++n) {
        const int ball = layout.decode(store.at(n), grid.cell);
        walk.run(grid.cell, ball);
        // Tested before the position is counted, so `expanded` leaves out the winning one.
        if (walk.exitFrom >= 0) {
            result.reached = true;
            result.pushes = depth[n];
            return result;
        }
        ++result.expanded;
        for (int i = 0; i < walk.pushCount; ++i) {
            const int b = playPush(grid.cell, walk.pushes[i].from, walk.pushes[i].dir, next.cell);
            if (!passesPlainTest(level, next.cell, cellX(b), cellZ(b)))
                continue;
            region.run(next.cell, b);
            layout.encode(next.cell, region.lowest, key.data());
            store.find(key.data(), &added);
            // Keeps depth in step with the store's numbers; a position met again already has its
            // smallest depth.
            if (added)
                depth.push_back(static_cast<uint16_t>(depth[n] + 1));
        }
        if (store.count() >= maxPositions)
            return result;
    }
    return result;
}
