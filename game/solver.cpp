// The level solver: the static pre-pass, positions packed as bits, A*/BFS over pushes, and the level map.
#include "game/solver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include "game/levels.h"
#include "game/request.h"
#include "game/random.h"

namespace {

constexpr int Cells = BoardSize * BoardSize;
constexpr int Unreached = 0xFFFF;

int cellIndex(int x, int z)
{
    return x * BoardSize + z;
}

int cellX(int c) { return c / BoardSize; }
int cellZ(int c) { return c % BoardSize; }

bool onBoard(int x, int z)
{
    return x >= 0 && z >= 0 && x < BoardSize && z < BoardSize;
}

[[noreturn]] void solverFault(const char* what, int c)
{
    std::fprintf(stderr, "SOLVER: %s at (%d, %d)\n", what, cellX(c), cellZ(c));
    std::abort();
}

// The Zobrist keys from a fixed seed: the same keys, hence the same search, on every run.
uint64_t nextKey(uint64_t* state)
{
    return nextRandom(state);
}

// One push found while flooding the ball's region: the cell the ball pushes from and the direction.
struct Push {
    int from;
    int dir;
    bool intoHole;
};

// The pushes open from one region: at most one per cell and direction.
struct PushList {
    Push items[4 * Cells];
    int count = 0;

    void add(const Push& p) { items[count++] = p; }
};

// The game's rule, asked once for every pair of codes ahead of the ball: classifyRequest reads only the target
// and the beyond cell, so the flood can look its answer up instead of calling it four times per cell. Index 6
// stands for any value that is not a cell code, 7 for a position off the board.
struct RuleTable {
    RequestResult result[8][8];
};

constexpr int NotACode = 6;
constexpr int OffBoard = 7;

RuleTable askRule()
{
    RuleTable t;
    int32_t grid[Cells] = {};
    // Ball at (0, 0) pushing right: target (1, 0), beyond (2, 0). Ball at (28, 0): the beyond lies off the
    // board; ball at (29, 0): the target too.
    for (int target = 0; target <= NotACode; ++target)
        for (int beyond = 0; beyond <= NotACode; ++beyond) {
            grid[cellIndex(1, 0)] = target;
            grid[cellIndex(2, 0)] = beyond;
            t.result[target][beyond] = classifyRequest(grid, 0, 0, 1, 0);
        }
    for (int target = 0; target <= NotACode; ++target) {
        grid[cellIndex(BoardSize - 1, 0)] = target;
        t.result[target][OffBoard] = classifyRequest(grid, BoardSize - 2, 0, 1, 0);
    }
    for (int beyond = 0; beyond <= OffBoard; ++beyond)
        t.result[OffBoard][beyond] = classifyRequest(grid, BoardSize - 1, 0, 1, 0);
    return t;
}

const RuleTable& rule()
{
    static const RuleTable table = askRule();
    return table;
}

int ruleIndex(const int32_t* grid, int x, int z)
{
    if (!onBoard(x, z))
        return OffBoard;
    const int32_t code = grid[cellIndex(x, z)];
    return code >= 0 && code < NotACode ? code : NotACode;
}

// Floods the cells the ball can roll to from `start` on `grid`, in BFS order. Rolls are the game's own
// classifyRequest (through the rule table); the exit ends the level, so the ball never rolls on from it.
struct Flood {
    int cells[Cells];
    int count = 0;
    int lowest = Cells;
    bool exitReached = false;
    uint32_t mark[Cells] = {};
    uint32_t epoch = 0;
    const RuleTable& rules = rule();

    void run(const int32_t* grid, int start, PushList* pushes)
    {
        if (++epoch == 0) {
            std::memset(mark, 0, sizeof mark);
            epoch = 1;
        }
        count = 0;
        lowest = start;
        exitReached = false;
        cells[count++] = start;
        mark[start] = epoch;
        for (int i = 0; i < count; ++i) {
            const int c = cells[i];
            const int x = cellX(c), z = cellZ(c);
            for (int d = 0; d < 4; ++d) {
                const SolverDirection& dir = SolverDirections[d];
                const int ahead = ruleIndex(grid, x + dir.dx, z + dir.dz);
                const RequestResult r = rules.result[ahead][ruleIndex(grid, x + 2 * dir.dx, z + 2 * dir.dz)];
                if (r == RequestResult::Roll) {
                    const int t = cellIndex(x + dir.dx, z + dir.dz);
                    if (grid[t] == Exit) {
                        exitReached = true;
                    } else if (mark[t] != epoch) {
                        mark[t] = epoch;
                        cells[count++] = t;
                        lowest = std::min(lowest, t);
                    }
                } else if (r != RequestResult::Blocked && pushes) {
                    pushes->add({c, d, r == RequestResult::PushIntoHole});
                }
            }
        }
    }
};

// The cells reachable from `from` through cells that pass(c) accepts, 4-neighbour, on the board, into `seen`.
template <typename Pass>
void reachable(int from, Pass pass, bool* seen)
{
    std::fill(seen, seen + Cells, false);
    int open[Cells];  // a cell is put here once, when it is first seen
    int count = 0;
    open[count++] = from;
    seen[from] = true;
    while (count > 0) {
        const int c = open[--count];
        for (const SolverDirection& dir : SolverDirections) {
            const int x = cellX(c) + dir.dx, z = cellZ(c) + dir.dz;
            if (!onBoard(x, z))
                continue;
            const int t = cellIndex(x, z);
            if (!seen[t] && pass(t)) {
                seen[t] = true;
                open[count++] = t;
            }
        }
    }
}

constexpr int RegionBits = 10;  // the lowest cell of a region, below Cells
static_assert(Cells <= 1 << RegionBits, "a cell's number fits a position's region field");

// The search space of one level: positions as bit strings over the cells that can change, as few words as
// they fit in:
//   bits [0, stoneSlotCount)             a stone on slot i
//   bits [holeBit, +holeSlotCount)       live hole j still open
//   bits [regionBit, +RegionBits)        the lowest cell of the ball's region
// Every array is fixed, so that a search in an arena allocates nothing; setUp readies it for one board.
struct Space {
    Board level;
    LevelAnalysis analysis;
    int32_t base[Cells];   // the level with every slot emptied to Floor
    int32_t work[Cells];   // the position being looked at
    int stoneSlots[Cells], holeSlots[Cells];
    int stoneSlotCount = 0, holeSlotCount = 0;
    int stoneSlot[Cells], holeSlot[Cells];
    int holeBit = 0, regionBit = 0, words = 0;
    uint64_t stoneKeys[Cells], holeKeys[Cells], ballKeys[Cells];
    uint64_t bitKeys[2 * Cells];  // the key of each stone and hole bit, in the bits' order
    Flood flood;
    PushList pushes;

    void setUp(const Board& board)
    {
        level = board;
        analysis = analyzeLevel(board);
        std::memcpy(base, level.grid, sizeof base);
        std::fill(stoneSlot, stoneSlot + Cells, -1);
        std::fill(holeSlot, holeSlot + Cells, -1);
        stoneSlotCount = holeSlotCount = 0;
        for (int c = 0; c < Cells; ++c) {
            if (analysis.stoneCells[c]) {
                stoneSlot[c] = stoneSlotCount;
                stoneSlots[stoneSlotCount++] = c;
                base[c] = Floor;
            }
            if (analysis.liveHole[c]) {
                holeSlot[c] = holeSlotCount;
                holeSlots[holeSlotCount++] = c;
                base[c] = Floor;
            }
        }
        holeBit = stoneSlotCount;
        regionBit = holeBit + holeSlotCount;
        words = (regionBit + RegionBits + 63) / 64;
        uint64_t seed = 0x5A6F627269737421ull;
        for (int c = 0; c < Cells; ++c) {
            stoneKeys[c] = nextKey(&seed);
            holeKeys[c] = nextKey(&seed);
            ballKeys[c] = nextKey(&seed);
        }
        for (int i = 0; i < stoneSlotCount; ++i)
            bitKeys[i] = stoneKeys[stoneSlots[i]];
        for (int j = 0; j < holeSlotCount; ++j)
            bitKeys[holeBit + j] = holeKeys[holeSlots[j]];
        setUpColumns();
    }

    // Packs a board position; every stone must stand on a slot or be one the pre-pass proved immovable.
    void encode(const int32_t* grid, int ball, uint64_t* out)
    {
        for (int c = 0; c < Cells; ++c) {
            if (stoneSlot[c] >= 0 || holeSlot[c] >= 0)
                continue;
            if ((grid[c] == Stone) != (base[c] == Stone) || (grid[c] == Hole) != (base[c] == Hole))
                solverFault("play has moved a stone or filled a hole the pre-pass called fixed", c);
        }
        std::fill(out, out + words, 0);
        for (int i = 0; i < stoneSlotCount; ++i)
            if (grid[stoneSlots[i]] == Stone)
                setBit(out, i);
        for (int j = 0; j < holeSlotCount; ++j)
            if (grid[holeSlots[j]] == Hole)
                setBit(out, holeBit + j);
        flood.run(grid, ball, nullptr);
        setRegion(out, flood.lowest);
    }

    static bool bitSet(const uint64_t* s, int b) { return (s[b / 64] >> (b % 64) & 1) != 0; }
    static void setBit(uint64_t* s, int b) { s[b / 64] |= 1ull << (b % 64); }
    static void clearBit(uint64_t* s, int b) { s[b / 64] &= ~(1ull << (b % 64)); }

    // The lowest cell of the ball's region in position s; its field may run on into the next word.
    int regionOf(const uint64_t* s) const
    {
        const int w = regionBit / 64, shift = regionBit % 64;
        uint64_t v = s[w] >> shift;
        if (shift + RegionBits > 64)
            v |= s[w + 1] << (64 - shift);
        return static_cast<int>(v & ((1ull << RegionBits) - 1));
    }

    void setRegion(uint64_t* s, int cell) const
    {
        const uint64_t mask = (1ull << RegionBits) - 1, v = static_cast<uint64_t>(cell) & mask;
        const int w = regionBit / 64, shift = regionBit % 64;
        s[w] = (s[w] & ~(mask << shift)) | v << shift;
        if (shift + RegionBits > 64) {
            const uint64_t high = (1ull << (shift + RegionBits - 64)) - 1;
            s[w + 1] = (s[w + 1] & ~high) | v >> (64 - shift);
        }
    }

    // Unpacks a position into `work`.
    void decode(const uint64_t* s)
    {
        std::memcpy(work, base, sizeof work);
        std::memcpy(codes, baseCodes, sizeof codes);
        for (int i = 0; i < stoneSlotCount; ++i)
            if (bitSet(s, i)) {
                const int32_t was = work[stoneSlots[i]];
                work[stoneSlots[i]] = Stone;
                recode(stoneSlots[i], was);
            }
        for (int j = 0; j < holeSlotCount; ++j)
            if (bitSet(s, holeBit + j)) {
                const int32_t was = work[holeSlots[j]];
                work[holeSlots[j]] = Hole;
                recode(holeSlots[j], was);
            }
    }

    uint64_t hash(const uint64_t* s) const
    {
        uint64_t h = ballKeys[regionOf(s)];
        for (int w = 0; w * 64 < regionBit; ++w) {
            uint64_t bits = s[w];
            if (regionBit - w * 64 < 64)
                bits &= (1ull << (regionBit - w * 64)) - 1;
            for (; bits; bits &= bits - 1)
                h ^= bitKeys[w * 64 + __builtin_ctzll(bits)];
        }
        return h;
    }

    // The position after push p from the position in `work`; `work` is left as it was. judge(out) is called
    // while `work` and its columns hold the pushed board and `region` its ball's cells, so it may ask for
    // holesFromFlood.
    template <typename Judge>
    void applyPush(const uint64_t* s, const Push& p, uint64_t* out, Judge judge)
    {
        const SolverDirection& dir = SolverDirections[p.dir];
        const int target = cellIndex(cellX(p.from) + dir.dx, cellZ(p.from) + dir.dz);
        const int beyond = cellIndex(cellX(p.from) + 2 * dir.dx, cellZ(p.from) + 2 * dir.dz);
        const int from = stoneSlot[target];
        if (from < 0)
            solverFault("a stone the pre-pass called immovable can be pushed", target);
        std::copy(s, s + words, out);
        clearBit(out, from);
        if (p.intoHole) {
            const int hole = holeSlot[beyond];
            if (hole < 0)
                solverFault("a stone can reach a hole the pre-pass called out of reach", beyond);
            clearBit(out, holeBit + hole);
        } else {
            const int to = stoneSlot[beyond];
            if (to < 0)
                solverFault("a stone can reach a cell the pre-pass called out of reach", beyond);
            setBit(out, to);
        }
        const int32_t targetWas = work[target], beyondWas = work[beyond];
        const int32_t landing = pushStone(work, cellX(p.from), cellZ(p.from), dir.dx, dir.dz);
        recode(target, targetWas);
        recode(beyond, beyondWas);
        floodRegion(target);
        setRegion(out, regionLowest);
        judge(out);
        const int32_t targetPushed = work[target], beyondPushed = work[beyond];
        unpushStone(work, cellX(p.from), cellZ(p.from), dir.dx, dir.dz, landing);
        recode(target, targetPushed);
        recode(beyond, beyondPushed);
    }

    // Stones of the position in `work` that can never move again: on both axes a neighbour is a wall, an
    // immovable thing or another such stone (the largest set that holds together), off the board counting as
    // a wall. Writes them into `frozen`, a column at a time, and returns how many there are.
    int markFrozen(const uint32_t* movable)
    {
        // Everything but floor, movable stones and live holes stops a stone for good; so do the cells outside
        // the area (bits at and past `rows` and the columns at either side).
        uint32_t solid[BoardSize + 2];
        solid[0] = solid[width + 1] = ~0u;
        for (int x = 0; x < width; ++x) {
            solid[x + 1] = ~(codes[Floor][x] | movable[x] | (codes[Hole][x] & holeSlotBits[x]));
            frozen[x] = movable[x];
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (int x = 0; x < width; ++x) {
                if (frozen[x] == 0)
                    continue;
                const uint32_t left = solid[x] | (x > 0 ? frozen[x - 1] : 0);
                const uint32_t right = solid[x + 2] | (x + 1 < width ? frozen[x + 1] : 0);
                const uint32_t here = solid[x + 1] | frozen[x];
                const uint32_t alongX = left | right;
                const uint32_t alongZ = (here << 1 | 1u) | (here >> 1);
                const uint32_t kept = frozen[x] & alongX & alongZ;
                if (kept != frozen[x]) {
                    frozen[x] = kept;
                    changed = true;
                }
            }
        }
        int count = 0;
        for (int x = 0; x < width; ++x)
            count += __builtin_popcount(frozen[x]);
        return count;
    }

    // The fewest holes still to be filled on any way from the ball's region to an exit, with frozen stones as
    // walls; Unreached when there is no way, or when the way needs more holes filled than there are usable
    // stones (usableStones). Each push fills at most one hole, so this never overestimates the pushes still
    // needed, and Unreached is a proof that the position is lost. Judges the position in `work`.
    int holesToExit(const uint64_t* s)
    {
        floodRegion(regionOf(s));
        return holesFromFlood();
    }

    // The same, with floodRegion already run over the ball's region of `work`.
    int holesFromFlood()
    {
        if (regionExit)
            return 0;
        uint32_t movable[BoardSize], open[BoardSize], holes[BoardSize], reached[BoardSize], around[BoardSize];
        int stones = 0;
        for (int x = 0; x < width; ++x) {
            movable[x] = codes[Stone][x] & stoneSlotBits[x];
            stones += __builtin_popcount(movable[x]);
        }
        const int freeStones = stones - markFrozen(movable);
        // Rings of cost: floor and free stones cost nothing, a live hole one push.
        for (int x = 0; x < width; ++x) {
            open[x] = codes[Floor][x] | (movable[x] & ~frozen[x]);
            holes[x] = codes[Hole][x] & holeSlotBits[x];
            reached[x] = region[x];
        }
        spread(reached, open, allColumns);
        for (int cost = 0;; ++cost) {
            neighboursOf(reached, around);
            bool exit = false;
            uint32_t grown = 0;
            for (int x = 0; x < width; ++x) {
                exit |= (around[x] & codes[Exit][x]) != 0;
                const uint32_t fresh = around[x] & holes[x] & ~reached[x];
                grown |= (fresh != 0 ? 1u : 0u) << x;
                reached[x] |= fresh;
            }
            if (exit) {
                if (cost > freeStones)
                    return Unreached;
                return cost == 0 || cost <= usableStones(movable) ? cost : Unreached;
            }
            if (grown == 0)
                return Unreached;
            spread(reached, open, (grown | grown << 1 | grown >> 1) & allColumns);
        }
    }

    // The stones of `work` that could still fill an open hole: not frozen, and with some walk of pushes into an
    // open hole when walls and frozen stones stay and every other stone is taken away. A push needs the ball
    // on the cell behind the stone, which must be one it could stand on one day (joined to its region through
    // floor, stones that are not frozen and open holes), and a cell ahead the stone could enter (floor, such a
    // stone's cell, or the hole itself). A stone fills one hole and is gone, so no more holes than these can
    // ever be filled. Wants markFrozen's `frozen` for `movable`, and floodRegion's `region`.
    int usableStones(const uint32_t* movable)
    {
        uint32_t free[BoardSize], stand[BoardSize], ball[BoardSize], good[BoardSize];
        for (int x = 0; x < width; ++x) {
            const uint32_t holes = codes[Hole][x] & holeSlotBits[x];
            free[x] = movable[x] & ~frozen[x];
            stand[x] = codes[Floor][x] | free[x];
            ball[x] = stand[x] | holes;
            good[x] = holes;
        }
        // The ball's cells: its region grown through everything it could one day stand on.
        uint32_t passable[BoardSize];
        std::copy(ball, ball + width, passable);
        std::copy(region, region + width, ball);
        spread(ball, passable, allColumns);
        // Backwards from the holes: a cell is good when a push from it, the ball behind, lands on a good cell.
        for (uint32_t dirty = allColumns; dirty != 0;) {
            const int x = __builtin_ctz(dirty);
            dirty &= dirty - 1;
            const uint32_t westGood = x > 0 ? good[x - 1] : 0, eastGood = x + 1 < width ? good[x + 1] : 0;
            const uint32_t westBall = x > 0 ? ball[x - 1] : 0, eastBall = x + 1 < width ? ball[x + 1] : 0;
            uint32_t g = good[x] | (((westGood & eastBall) | (eastGood & westBall)) & stand[x]);
            // Pushed towards -z the ball stands at z + 1, towards +z at z - 1: runs along the column at once.
            g = growUp(g, (ball[x] >> 1) & stand[x]);
            g = growDown(g, (ball[x] << 1) & stand[x]);
            if (g != good[x]) {
                good[x] = g;
                dirty |= (x > 0 ? 1u << (x - 1) : 0u) | (x + 1 < width ? 1u << (x + 1) : 0u);
            }
        }
        int usable = 0;
        for (int x = 0; x < width; ++x)
            usable += __builtin_popcount(free[x] & good[x]);
        return usable;
    }

    // The cells the ball can roll to from `start` on `work`, as columns in `region`, with the lowest of them in
    // regionLowest and whether an exit is a roll away in regionExit: the same as Flood without its order.
    void floodRegion(int start)
    {
        uint32_t rollable[BoardSize], around[BoardSize];
        for (int x = 0; x < width; ++x) {
            rollable[x] = 0;
            for (int k = 0; k < rollCodeCount; ++k)
                rollable[x] |= codes[rollCodes[k]][x];
            region[x] = 0;
        }
        region[cellX(start)] = 1u << cellZ(start);
        spread(region, rollable, (7u << cellX(start) >> 1) & allColumns);
        regionLowest = Cells;
        for (int x = 0; x < width && regionLowest == Cells; ++x)
            if (region[x] != 0)
                regionLowest = cellIndex(x, __builtin_ctz(region[x]));
        regionExit = false;
        if (rollsOntoExit) {
            neighboursOf(region, around);
            for (int x = 0; x < width; ++x)
                regionExit |= (around[x] & codes[Exit][x]) != 0;
        }
    }

    // Grows `cells` through `open` to all it connects to, 4-neighbour: a whole column at once, and a column
    // again whenever one beside it has grown. `dirty` names the columns to look at first (bit x): those of the
    // seeds and the ones beside them.
    void spread(uint32_t* cells, const uint32_t* open, uint32_t dirty) const
    {
        while (dirty != 0) {
            const int x = __builtin_ctz(dirty);
            dirty &= dirty - 1;
            const uint32_t beside = (x > 0 ? cells[x - 1] : 0) | (x + 1 < width ? cells[x + 1] : 0);
            const uint32_t grown = fillColumn(cells[x] | (beside & open[x]), open[x]);
            if (grown != cells[x]) {
                cells[x] = grown;
                dirty |= (x > 0 ? 1u << (x - 1) : 0u) | (x + 1 < width ? 1u << (x + 1) : 0u);
            }
        }
    }

    // The seed's bits grown up and down the column through the open bits.
    static uint32_t fillColumn(uint32_t seed, uint32_t open)
    {
        return growUp(seed, open) | growDown(seed, open);
    }

    // The seed's bits grown towards higher bits through runs of open bits (a parallel prefix, as in an adder):
    // bit z joins when bit z - 1 has joined and bit z is open.
    static uint32_t growUp(uint32_t seed, uint32_t open)
    {
        for (int shift = 1; shift < 32; shift *= 2) {
            seed |= open & (seed << shift);
            open &= open << shift;
        }
        return seed;
    }

    // The same towards lower bits: bit z joins when bit z + 1 has joined and bit z is open.
    static uint32_t growDown(uint32_t seed, uint32_t open)
    {
        for (int shift = 1; shift < 32; shift *= 2) {
            seed |= open & (seed >> shift);
            open &= open >> shift;
        }
        return seed;
    }

    // The cells of the area beside those in `cells`.
    void neighboursOf(const uint32_t* cells, uint32_t* out) const
    {
        for (int x = 0; x < width; ++x) {
            const uint32_t beside = (x > 0 ? cells[x - 1] : 0) | (x + 1 < width ? cells[x + 1] : 0);
            out[x] = (beside | cells[x] << 1 | cells[x] >> 1) & areaBits;
        }
    }

    // Column masks of `work` by cell code (bit z of column x for cell (x, z)), within the level's area. The
    // area's edges are closed, so nothing the search grows inside it ever leads out: outside counts as wall.
    int width = 0;
    uint32_t areaBits = 0, allColumns = 0;
    uint32_t codes[NotACode + 1][BoardSize] = {};
    uint32_t baseCodes[NotACode + 1][BoardSize] = {};
    uint32_t stoneSlotBits[BoardSize] = {}, holeSlotBits[BoardSize] = {};
    int rollCodes[NotACode + 1] = {};  // the codes the ball rolls onto and on from: the rule's rolls but the exit
    int rollCodeCount = 0;
    bool rollsOntoExit = false;
    uint32_t region[BoardSize] = {}, frozen[BoardSize] = {};
    int regionLowest = Cells;
    bool regionExit = false;

    static int codeIndex(int32_t code) { return code >= 0 && code < NotACode ? code : NotACode; }

    // Moves cell c's bit from the code it had to the code `work` holds now.
    void recode(int c, int32_t was)
    {
        const int x = cellX(c), z = cellZ(c);
        if (x >= width || (areaBits >> z & 1) == 0)
            return;
        codes[codeIndex(was)][x] &= ~(1u << z);
        codes[codeIndex(work[c])][x] |= 1u << z;
    }

    void setUpColumns()
    {
        std::memset(codes, 0, sizeof codes);
        std::memset(baseCodes, 0, sizeof baseCodes);
        std::memset(stoneSlotBits, 0, sizeof stoneSlotBits);
        std::memset(holeSlotBits, 0, sizeof holeSlotBits);
        std::memset(region, 0, sizeof region);
        std::memset(frozen, 0, sizeof frozen);
        regionLowest = Cells;
        regionExit = false;
        rollCodeCount = 0;
        rollsOntoExit = false;
        width = std::min(level.cols, BoardSize);
        allColumns = width >= 32 ? ~0u : (1u << width) - 1;
        areaBits = level.rows >= 32 ? ~0u : (1u << std::min(level.rows, BoardSize)) - 1;
        for (int x = 0; x < width; ++x)
            for (int z = 0; z < std::min(level.rows, BoardSize); ++z) {
                const int c = cellIndex(x, z);
                baseCodes[codeIndex(base[c])][x] |= 1u << z;
                stoneSlotBits[x] |= (stoneSlot[c] >= 0 ? 1u : 0u) << z;
                holeSlotBits[x] |= (holeSlot[c] >= 0 ? 1u : 0u) << z;
            }
        const RuleTable& rules = rule();
        for (int code = 0; code <= NotACode; ++code) {
            int rolls = 0;
            for (int beyond = 0; beyond <= OffBoard; ++beyond)
                rolls += rules.result[code][beyond] == RequestResult::Roll;
            if (rolls != 0 && rolls != OffBoard + 1)
                solverFault("the rule's roll depends on more than the cell rolled onto", 0);
            if (rolls != 0 && code == Exit)
                rollsOntoExit = true;
            else if (rolls != 0)
                rollCodes[rollCodeCount++] = code;
        }
    }
};

constexpr int MaxWords = (2 * Cells + RegionBits + 63) / 64;  // the most words a position can take
constexpr int MaxPushes = 4 * Cells;                   // the most pushes one expansion can add

// Stored positions with an open-addressing index on 32 bits of their Zobrist hashes, the hash scaled to the
// index's size giving a position's place. A slot holds the position's number + 1 in its low `numberBits` bits
// (0 when empty) and the hash's other bits above, so most slots that do not match are passed over without
// reading the position itself. The index grows with the store, not with the budget, up to the slots it was
// given, twice the positions; so it is never more than half full. The memory is the caller's (an arena's),
// laid out by layOutSearch.
struct PositionStore {
    static constexpr uint32_t NotStored = 0xFFFFFFFF;
    int words = 0;
    uint64_t capacity = 0;      // the positions it holds at most
    uint64_t* positions = nullptr;
    uint32_t* hashes = nullptr;  // per position, to place it again when the index grows
    uint32_t* slots = nullptr;
    uint64_t slotCapacity = 0;  // twice `capacity`
    uint64_t slotCount = 0;
    int numberBits = 0;
    uint64_t stored = 0;

    void clear()
    {
        slotCount = std::min<uint64_t>(1024, slotCapacity);
        std::fill(slots, slots + slotCount, 0);
        stored = 0;
    }

    uint64_t count() const { return stored; }
    const uint64_t* at(uint32_t n) const { return positions + static_cast<uint64_t>(n) * words; }

    static uint32_t shortHash(uint64_t h) { return static_cast<uint32_t>(h ^ (h >> 32)); }
    uint64_t placeOf(uint32_t h) const { return static_cast<uint64_t>(h) * slotCount >> 32; }
    // The hash's low bits, which the place hardly depends on, above the number.
    uint32_t tagOf(uint32_t h) const { return h << numberBits; }
    uint32_t numberMask() const { return (1u << numberBits) - 1; }

    // The number of position s, adding it when new (*added true). The searches stop at their limit, which
    // leaves room for one more expansion's pushes, so the store is never full when a position is added.
    uint32_t find(const uint64_t* s, uint64_t fullHash, bool* added)
    {
        uint64_t place = 0;
        const uint32_t n = look(s, fullHash, &place);
        *added = n == NotStored;
        return *added ? add(s, fullHash, place) : n;
    }

    // The number of position s, or NotStored and in *place the slot where add would put it.
    uint32_t look(const uint64_t* s, uint64_t fullHash, uint64_t* place) const
    {
        const uint32_t h = shortHash(fullHash);
        const uint32_t tag = tagOf(h), mask = numberMask();
        for (uint64_t i = placeOf(h);; i = i + 1 == slotCount ? 0 : i + 1) {
            const uint32_t slot = slots[i];
            if (slot == 0) {
                *place = i;
                return NotStored;
            }
            const uint32_t n = slot & mask;
            if ((slot & ~mask) == tag && std::equal(s, s + words, at(n - 1)))
                return n - 1;
        }
    }

    // Stores position s, which look did not find, in the slot it named; returns its number.
    uint32_t add(const uint64_t* s, uint64_t fullHash, uint64_t place)
    {
        if (stored == capacity)
            solverFault("the search went past its limit", 0);
        const uint32_t h = shortHash(fullHash);
        const uint32_t fresh = static_cast<uint32_t>(stored);
        std::copy(s, s + words, positions + stored * words);
        hashes[stored++] = h;
        slots[place] = tagOf(h) | (fresh + 1);
        if (2 * count() > slotCount && slotCount < slotCapacity)
            grow();
        return fresh;
    }

    // Twice the slots (at most slotCapacity), every position placed again; numbers stay as they were.
    void grow()
    {
        slotCount = std::min(2 * slotCount, slotCapacity);
        std::fill(slots, slots + slotCount, 0);
        for (uint64_t n = 0; n < stored; ++n) {
            const uint32_t h = hashes[n];
            uint64_t i = placeOf(h);
            while (slots[i] != 0)
                i = i + 1 == slotCount ? 0 : i + 1;
            slots[i] = tagOf(h) | static_cast<uint32_t>(n + 1);
        }
    }
};

// One entry of the search's queues: a position's number and, in a bucket, the next entry (or NoEntry).
struct QueueEntry {
    uint32_t node;
    uint32_t next;
};

constexpr uint32_t NoEntry = 0xFFFFFFFF;
constexpr int MaxBuckets = 4096;  // pushes made + holes left: far more than any level's line

// The records of one search, carved out of an arena's block: the store, and per position its pushes from the
// start, its estimate, its parent and the push from there, whether it is closed; the queue entries, as FIFO
// buckets for solveLevel or as a heap for judgePosition.
struct SearchMemory {
    PositionStore store;
    uint64_t limit = 0;  // the positions a search may store before it ends over its bound
    uint16_t* depth = nullptr;
    uint16_t* estimate = nullptr;
    uint32_t* parent = nullptr;
    uint16_t* via = nullptr;  // the push from the parent, as packPush writes it
    uint8_t* closed = nullptr;
    QueueEntry* entries = nullptr;
    uint64_t entryCapacity = 0;
    uint32_t bucketFirst[MaxBuckets], bucketLast[MaxBuckets];
};

uint64_t slotsFor(uint64_t capacity)
{
    return std::max<uint64_t>(1024, 2 * capacity);
}

// A push in 16 bits: the cell pushed from, the direction and whether the stone fills a hole.
uint16_t packPush(const Push& p)
{
    return static_cast<uint16_t>(p.from | p.dir << RegionBits | (p.intoHole ? 1 : 0) << (RegionBits + 2));
}

Push unpackPush(uint16_t v)
{
    return {v & ((1 << RegionBits) - 1), v >> RegionBits & 3, (v >> (RegionBits + 2) & 1) != 0};
}

size_t alignUp(size_t n)
{
    return (n + 15) & ~static_cast<size_t>(15);
}

// What a search keeps per position: the fewest-push search its line and its queues, the judgement of a board
// only the store and its heap, so that it holds half as many again in the same bytes.
enum class SearchKind { Fewest, Judge };

// The bytes a search of `words`-word positions takes for `capacity` positions.
size_t searchBytes(int words, uint64_t capacity, SearchKind kind)
{
    const size_t store = alignUp(capacity * words * sizeof(uint64_t)) + alignUp(capacity * sizeof(uint32_t)) +
                         alignUp(slotsFor(capacity) * sizeof(uint32_t));
    if (kind == SearchKind::Judge)
        return store + alignUp(capacity * sizeof(QueueEntry));
    return store + alignUp(capacity * sizeof(uint16_t)) * 2 + alignUp(capacity * sizeof(uint32_t)) +
           alignUp(capacity * sizeof(uint16_t)) + alignUp(capacity) + alignUp(2 * capacity * sizeof(QueueEntry));
}

// Lays a search out in `bytes` bytes at `block`, for positions of `words` words: as many positions as fit, and
// at most maxStates stored before the search ends. False when not even one expansion fits.
bool layOutSearch(uint8_t* block, size_t bytes, int words, uint64_t maxStates, SearchMemory* mem,
                  SearchKind kind = SearchKind::Fewest)
{
    // From the bytes a position takes without its index's slots down to a count that fits with them.
    const size_t perPosition = kind == SearchKind::Judge
                                   ? words * sizeof(uint64_t) + sizeof(uint32_t) + sizeof(QueueEntry)
                                   : words * sizeof(uint64_t) + sizeof(uint32_t) + 2 * sizeof(uint16_t) +
                                         sizeof(uint32_t) + sizeof(uint16_t) + 1 + 2 * sizeof(QueueEntry);
    uint64_t capacity = bytes / perPosition;
    capacity = std::min<uint64_t>(capacity, std::min<uint64_t>(maxStates, UINT64_MAX - MaxPushes) + MaxPushes);
    capacity = std::min<uint64_t>(capacity, uint64_t{1} << 30);  // a slot's number leaves room for its tag
    while (capacity > 0 && searchBytes(words, capacity, kind) > bytes)
        capacity = capacity * 15 / 16;
    if (capacity <= static_cast<uint64_t>(MaxPushes) + 1)
        return false;
    auto carve = [&](size_t n) {
        uint8_t* at = block;
        block += alignUp(n);
        return at;
    };
    PositionStore& store = mem->store;
    store.words = words;
    store.capacity = capacity;
    store.positions = reinterpret_cast<uint64_t*>(carve(capacity * words * sizeof(uint64_t)));
    store.hashes = reinterpret_cast<uint32_t*>(carve(capacity * sizeof(uint32_t)));
    store.slotCapacity = slotsFor(capacity);
    store.slots = reinterpret_cast<uint32_t*>(carve(store.slotCapacity * sizeof(uint32_t)));
    store.numberBits = 64 - __builtin_clzll(capacity);
    store.clear();
    mem->limit = capacity - MaxPushes;
    if (kind == SearchKind::Judge) {
        // The heap's entries, one per position stored.
        mem->depth = mem->estimate = nullptr;
        mem->parent = nullptr;
        mem->via = nullptr;
        mem->closed = nullptr;
        mem->entryCapacity = capacity;
        mem->entries = reinterpret_cast<QueueEntry*>(carve(capacity * sizeof(QueueEntry)));
        return true;
    }
    mem->depth = reinterpret_cast<uint16_t*>(carve(capacity * sizeof(uint16_t)));
    mem->estimate = reinterpret_cast<uint16_t*>(carve(capacity * sizeof(uint16_t)));
    mem->parent = reinterpret_cast<uint32_t*>(carve(capacity * sizeof(uint32_t)));
    mem->via = reinterpret_cast<uint16_t*>(carve(capacity * sizeof(uint16_t)));
    mem->closed = carve(capacity);
    mem->entryCapacity = 2 * capacity;
    mem->entries = reinterpret_cast<QueueEntry*>(carve(mem->entryCapacity * sizeof(QueueEntry)));
    return true;
}

// A shortest walk of the ball from `from` to `to` as step letters, rolling only onto Floor.
bool walkTo(const int32_t* grid, int from, int to, std::string* out)
{
    std::vector<int> previous(Cells, -1);
    std::vector<int> open = {from};
    previous[from] = from;
    for (size_t i = 0; i < open.size() && previous[to] < 0; ++i) {
        const int c = open[i];
        for (const SolverDirection& dir : SolverDirections) {
            if (classifyRequest(grid, cellX(c), cellZ(c), dir.dx, dir.dz) != RequestResult::Roll)
                continue;
            const int t = cellIndex(cellX(c) + dir.dx, cellZ(c) + dir.dz);
            if (grid[t] == Exit || previous[t] >= 0)
                continue;
            previous[t] = c;
            open.push_back(t);
        }
    }
    if (previous[to] < 0)
        return false;
    std::string steps;
    for (int c = to; c != from; c = previous[c]) {
        const int p = previous[c];
        for (const SolverDirection& dir : SolverDirections)
            if (cellIndex(cellX(p) + dir.dx, cellZ(p) + dir.dz) == c)
                steps += dir.step;
    }
    out->append(steps.rbegin(), steps.rend());
    return true;
}

// Plays the pushes from the level's start and writes the full move string, ending on an exit.
std::string spellMoves(const Board& level, const std::vector<Push>& line)
{
    int32_t grid[Cells];
    std::memcpy(grid, level.grid, sizeof grid);
    int ball = cellIndex(level.startX, level.startZ);
    std::string moves;
    for (const Push& p : line) {
        if (!walkTo(grid, ball, p.from, &moves))
            solverFault("the ball cannot reach the cell it pushes from", p.from);
        const SolverDirection& dir = SolverDirections[p.dir];
        const int x = cellX(p.from), z = cellZ(p.from);
        const RequestResult r = classifyRequest(grid, x, z, dir.dx, dir.dz);
        if (r != (p.intoHole ? RequestResult::PushIntoHole : RequestResult::PushOntoFloor))
            solverFault("a push of the solution is not a push on the board", p.from);
        pushStone(grid, x, z, dir.dx, dir.dz);
        moves += dir.push;
        ball = cellIndex(x + dir.dx, z + dir.dz);
    }
    // The last stretch: the nearest cell beside an exit, then the roll onto it.
    Flood flood;
    flood.run(grid, ball, nullptr);
    for (int i = 0; i < flood.count; ++i) {
        const int c = flood.cells[i];
        for (const SolverDirection& dir : SolverDirections) {
            if (classifyRequest(grid, cellX(c), cellZ(c), dir.dx, dir.dz) != RequestResult::Roll)
                continue;
            if (grid[cellIndex(cellX(c) + dir.dx, cellZ(c) + dir.dz)] != Exit)
                continue;
            walkTo(grid, ball, c, &moves);
            moves += dir.step;
            return moves;
        }
    }
    solverFault("the solution does not end beside an exit", ball);
}


// The board of `level` with `grid` as its cells and the ball's cell as its start: what a search from a position
// of play is set up on.
Board boardAt(const Board& level, const int32_t* grid, int ballX, int ballZ)
{
    Board board = level;
    std::memcpy(board.grid, grid, sizeof board.grid);
    board.startX = ballX;
    board.startZ = ballZ;
    return board;
}

bool stopAsked(const SolveLimits& limits)
{
    return limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed);
}

struct SearchOutcome {
    int64_t goal = -1;        // the number of the first won position found, or -1
    bool overBudget = false;  // the bound ran out (or the search was stopped) before the end
    uint64_t explored = 0;
    uint64_t stored = 0;
};

// The search for the fewest pushes from the start of `space`'s board, ordered by pushes made plus holes still to
// fill (A*), or by pushes made alone (BFS); its records stay in `mem` for the caller to read the line from.
SearchOutcome searchFewestPushes(Space& space, SearchMemory& mem, const SolveLimits& limits)
{
    SearchOutcome result;
    PositionStore& store = mem.store;
    const int words = space.words;
    uint64_t s[MaxWords], next[MaxWords];
    size_t buckets = 0;       // every f below it has its list
    uint64_t entriesUsed = 0;

    // A position joins the list of its f at the end; false when the lists are full.
    auto enqueue = [&](uint32_t n) {
        const size_t f = static_cast<size_t>(mem.depth[n]) + (limits.bound ? mem.estimate[n] : 0);
        if (f >= MaxBuckets || entriesUsed == mem.entryCapacity)
            return false;
        for (; buckets <= f; ++buckets)
            mem.bucketFirst[buckets] = mem.bucketLast[buckets] = NoEntry;
        const uint32_t e = static_cast<uint32_t>(entriesUsed++);
        mem.entries[e] = {n, NoEntry};
        if (mem.bucketLast[f] == NoEntry)
            mem.bucketFirst[f] = e;
        else
            mem.entries[mem.bucketLast[f]].next = e;
        mem.bucketLast[f] = e;
        return true;
    };

    space.encode(space.level.grid, cellIndex(space.level.startX, space.level.startZ), s);
    space.decode(s);
    const int startEstimate = space.holesToExit(s);
    bool added = false;
    store.find(s, space.hash(s), &added);
    mem.depth[0] = 0;
    mem.estimate[0] = static_cast<uint16_t>(std::min(startEstimate, Unreached));
    mem.parent[0] = 0;
    mem.via[0] = 0;
    mem.closed[0] = 0;
    if (startEstimate != Unreached && !enqueue(0))
        result.overBudget = true;

    int64_t goal = -1;
    bool overBudget = result.overBudget;
    for (size_t f = 0; f < buckets && goal < 0 && !overBudget; ++f) {
        while (mem.bucketFirst[f] != NoEntry && goal < 0 && !overBudget) {
            const uint32_t e = mem.bucketFirst[f];
            const uint32_t n = mem.entries[e].node;
            mem.bucketFirst[f] = mem.entries[e].next;
            if (mem.bucketFirst[f] == NoEntry)
                mem.bucketLast[f] = NoEntry;
            if (mem.closed[n] || static_cast<size_t>(mem.depth[n]) + (limits.bound ? mem.estimate[n] : 0) != f)
                continue;
            if (stopAsked(limits)) {
                overBudget = true;
                break;
            }
            mem.closed[n] = 1;
            ++result.explored;
            std::copy(store.at(n), store.at(n) + words, s);
            space.decode(s);
            space.pushes.count = 0;
            space.flood.run(space.work, space.regionOf(s), &space.pushes);
            if (space.flood.exitReached) {
                goal = n;
                break;
            }
            for (int i = 0; i < space.pushes.count; ++i) {
                const Push& p = space.pushes.items[i];
                // The estimate is needed only for a position not stored yet; one proved lost is never stored,
                // and is judged again each time it is met, which takes less than the room it would take.
                int est = 0;
                uint32_t m = 0;
                space.applyPush(s, p, next, [&](const uint64_t* pushed) {
                    const uint64_t h = space.hash(pushed);
                    uint64_t place = 0;
                    m = store.look(pushed, h, &place);
                    added = false;
                    if (m == PositionStore::NotStored) {
                        est = space.holesFromFlood();
                        if (est != Unreached) {
                            m = store.add(pushed, h, place);
                            added = true;
                        }
                    }
                });
                if (m == PositionStore::NotStored)
                    continue;
                const uint16_t g = static_cast<uint16_t>(mem.depth[n] + 1);
                if (added) {
                    mem.depth[m] = g;
                    mem.estimate[m] = static_cast<uint16_t>(est);
                    mem.parent[m] = n;
                    mem.via[m] = packPush(p);
                    mem.closed[m] = 0;
                    if (!enqueue(m))
                        overBudget = true;
                    if (store.count() >= mem.limit)
                        overBudget = true;
                } else if (!mem.closed[m] && g < mem.depth[m]) {
                    mem.depth[m] = g;
                    mem.parent[m] = n;
                    mem.via[m] = packPush(p);
                    if (!enqueue(m))
                        overBudget = true;
                }
            }
        }
    }
    result.goal = goal;
    result.overBudget = overBudget;
    result.stored = store.count();
    return result;
}

// Whether play can still win from the start of `space`'s board: searched greedily (fewest holes left first;
// among equals the newest, deep before wide) until a win, or until every position reachable is seen.
Outlook judgeFromStart(Space& space, SearchMemory& mem, const SolveLimits& limits, uint64_t* storedOut)
{
    PositionStore& store = mem.store;
    const int words = space.words;
    uint64_t s[MaxWords], next[MaxWords];
    if (storedOut != nullptr)
        *storedOut = 0;
    space.encode(space.level.grid, cellIndex(space.level.startX, space.level.startZ), s);
    space.decode(s);
    // An estimate of 0 only says no hole is left to fill; the level is won when the ball can roll onto an exit.
    const int startEstimate = space.holesToExit(s);
    if (space.regionExit)
        return Outlook::Winnable;
    if (startEstimate == Unreached)
        return Outlook::LostAtOnce;
    bool added = false;
    store.find(s, space.hash(s), &added);
    // Each position enters the heap once, when it is stored, so the entries' room (one per position) holds it.
    static_assert(sizeof(std::pair<int, uint32_t>) <= sizeof(QueueEntry), "a heap entry fits an entry's room");
    using Open = std::pair<int, uint32_t>;
    Open* heap = reinterpret_cast<Open*>(mem.entries);
    size_t open = 0;
    new (&heap[open++]) Open(-startEstimate, 0);
    Outlook outcome = Outlook::Lost;
    while (open > 0 && outcome == Outlook::Lost) {
        if (stopAsked(limits)) {
            outcome = Outlook::Unknown;
            break;
        }
        std::pop_heap(heap, heap + open);
        const uint32_t n = heap[--open].second;
        std::copy(store.at(n), store.at(n) + words, s);
        space.decode(s);
        space.pushes.count = 0;
        space.flood.run(space.work, space.regionOf(s), &space.pushes);
        if (space.flood.exitReached) {
            outcome = Outlook::Winnable;
            break;
        }
        for (int i = 0; i < space.pushes.count; ++i) {
            const Push& p = space.pushes.items[i];
            int est = Unreached;
            uint32_t m = 0;
            bool won = false;
            // A position proved lost is never stored (and is judged again when met again).
            space.applyPush(s, p, next, [&](const uint64_t* pushed) {
                const uint64_t h = space.hash(pushed);
                uint64_t place = 0;
                added = false;
                if (store.look(pushed, h, &place) != PositionStore::NotStored)
                    return;
                est = space.holesFromFlood();
                won = space.regionExit;
                if (est != Unreached && !won) {
                    m = store.add(pushed, h, place);
                    added = true;
                }
            });
            if (won) {
                outcome = Outlook::Winnable;
                break;
            }
            if (!added || est == Unreached)
                continue;
            new (&heap[open++]) Open(-est, m);
            std::push_heap(heap, heap + open);
            if (store.count() >= mem.limit) {
                outcome = Outlook::Unknown;
                break;
            }
        }
    }
    if (storedOut != nullptr)
        *storedOut = store.count();
    return outcome;
}

}  // namespace

// The arena: the space of the board searched and the block its search records are carved from.
struct SolverArena {
    Space space;
    SearchMemory memory;
    uint8_t* block = nullptr;
    size_t bytes = 0;
};

namespace {

// The level tools' arena, one per thread, grown to the largest budget asked of it and kept to the thread's end.
struct ToolArena {
    SolverArena* arena = new SolverArena();
    ~ToolArena() { freeSolverArena(arena); }
};

SolverArena& toolArena()
{
    thread_local ToolArena held;
    return *held.arena;
}

// Grows the tool's block to hold a search of `words`-word positions with its full budget.
void fitToolArena(SolverArena* arena, int words, uint64_t maxStates)
{
    const size_t need = searchBytes(words, maxStates + MaxPushes, SearchKind::Fewest);
    if (arena->bytes >= need)
        return;
    delete[] arena->block;
    arena->block = new uint8_t[need];
    arena->bytes = need;
}
}  // namespace

Board boardFromTable(int level)
{
    Board board = {};
    readLevel(level, &board);
    return board;
}

bool boardFromRows(const std::vector<std::string>& rows, Board* out)
{
    std::vector<const char*> text;
    for (const std::string& row : rows)
        text.push_back(row.c_str());
    return readBoardRows(text.data(), static_cast<int>(text.size()), Wall, out) == nullptr;
}

LevelAnalysis analyzeLevel(const Board& board)
{
    LevelAnalysis a;
    const int32_t* grid = board.grid;
    auto code = [&](int x, int z) { return onBoard(x, z) ? grid[cellIndex(x, z)] : static_cast<int32_t>(Wall); };
    const int start = cellIndex(board.startX, board.startZ);
    // Grow the sets from nothing: a stone joins once some play could push it first, a hole once some stone
    // could be pushed into it. Every real event is justified by earlier ones, so nothing real is left out.
    for (bool changed = true; changed;) {
        changed = false;
        reachable(start, [&](int c) {
            return grid[c] == Floor || (grid[c] == Stone && a.movableStone[c]) || (grid[c] == Hole && a.liveHole[c]);
        }, a.ballCells);
        a.ballCells[start] = true;
        auto ballMayStand = [&](int x, int z) { return onBoard(x, z) && a.ballCells[cellIndex(x, z)]; };
        // A stone may land where there is floor, a hole, or a stone that may have gone.
        auto stoneMayEnter = [&](int x, int z) {
            const int32_t c = code(x, z);
            return c == Floor || c == Hole || (c == Stone && a.movableStone[cellIndex(x, z)]);
        };
        for (int c = 0; c < Cells; ++c) {
            if (grid[c] != Stone || a.movableStone[c])
                continue;
            for (const SolverDirection& dir : SolverDirections)
                if (ballMayStand(cellX(c) - dir.dx, cellZ(c) - dir.dz) &&
                    stoneMayEnter(cellX(c) + dir.dx, cellZ(c) + dir.dz)) {
                    a.movableStone[c] = true;
                    changed = true;
                    break;
                }
        }
        std::fill(a.stoneCells, a.stoneCells + Cells, false);
        int open[Cells];  // a cell is put here once, when it first joins stoneCells
        int count = 0;
        for (int c = 0; c < Cells; ++c)
            if (a.movableStone[c]) {
                a.stoneCells[c] = true;
                open[count++] = c;
            }
        while (count > 0) {
            const int c = open[--count];
            for (const SolverDirection& dir : SolverDirections) {
                const int x = cellX(c) + dir.dx, z = cellZ(c) + dir.dz;
                if (!ballMayStand(cellX(c) - dir.dx, cellZ(c) - dir.dz) || !stoneMayEnter(x, z))
                    continue;
                const int t = cellIndex(x, z);
                if (grid[t] == Hole && !a.liveHole[t]) {
                    a.liveHole[t] = true;
                    changed = true;
                }
                // A filled hole is floor that later stones may cross.
                if (!a.stoneCells[t]) {
                    a.stoneCells[t] = true;
                    open[count++] = t;
                }
            }
        }
    }
    for (int c = 0; c < Cells; ++c) {
        if (grid[c] == Stone && c / BoardSize < board.cols && c % BoardSize < board.rows) {
            ++a.stones;
            a.movableStones += a.movableStone[c];
        }
        if (grid[c] == Hole && c / BoardSize < board.cols && c % BoardSize < board.rows) {
            ++a.holes;
            a.liveHoles += a.liveHole[c];
        }
    }
    return a;
}

std::vector<SolverPush> pushesFrom(const Board& board, int ballX, int ballZ, bool* exitReachable)
{
    const std::unique_ptr<Flood> flood = std::make_unique<Flood>();
    const std::unique_ptr<PushList> found = std::make_unique<PushList>();
    flood->run(board.grid, cellIndex(ballX, ballZ), found.get());
    if (exitReachable)
        *exitReachable = flood->exitReached;
    std::vector<SolverPush> out;
    for (int i = 0; i < found->count; ++i) {
        const Push& p = found->items[i];
        const SolverDirection& dir = SolverDirections[p.dir];
        out.push_back({cellX(p.from), cellZ(p.from), dir.dx, dir.dz, p.intoHole});
    }
    return out;
}

bool rollRoute(const int32_t* grid, int fromX, int fromZ, int toX, int toZ, std::string* steps)
{
    if (!onBoard(fromX, fromZ) || !onBoard(toX, toZ))
        return false;
    return walkTo(grid, cellIndex(fromX, fromZ), cellIndex(toX, toZ), steps);
}

int ballRegion(const int32_t* grid, int ballX, int ballZ)
{
    Flood flood;
    flood.run(grid, cellIndex(ballX, ballZ), nullptr);
    return flood.lowest;
}

std::vector<uint64_t> packPosition(const Board& level, const int32_t* grid, int ballX, int ballZ)
{
    const std::unique_ptr<Space> owned = std::make_unique<Space>();
    owned->setUp(level);
    std::vector<uint64_t> s(owned->words);
    owned->encode(grid, cellIndex(ballX, ballZ), s.data());
    return s;
}

std::vector<SolverStep> successorsOf(const Board& level, const int32_t* grid, int ballX, int ballZ)
{
    const std::unique_ptr<Space> owned = std::make_unique<Space>();
    Space& space = *owned;
    space.setUp(level);
    std::vector<uint64_t> s(space.words), next(space.words);
    space.encode(grid, cellIndex(ballX, ballZ), s.data());
    space.decode(s.data());
    space.pushes.count = 0;
    space.flood.run(space.work, cellIndex(ballX, ballZ), &space.pushes);
    std::vector<SolverStep> steps(space.pushes.count);
    for (size_t i = 0; i < steps.size(); ++i) {
        const Push& p = space.pushes.items[i];
        const SolverDirection& dir = SolverDirections[p.dir];
        space.decode(s.data());
        space.applyPush(s.data(), p, next.data(), [](const uint64_t*) {});
        space.decode(next.data());
        SolverStep& step = steps[i];
        step.push = {cellX(p.from), cellZ(p.from), dir.dx, dir.dz, p.intoHole};
        step.packed = next;
        std::memcpy(step.grid, space.work, sizeof step.grid);
        step.ballX = cellX(p.from) + dir.dx;
        step.ballZ = cellZ(p.from) + dir.dz;
    }
    return steps;
}

Solution solveLevel(const Board& board, const SolveLimits& limits)
{
    Solution result;
    SolverArena& arena = toolArena();
    Space& space = arena.space;
    space.setUp(board);
    fitToolArena(&arena, space.words, limits.maxStates);
    SearchMemory& mem = arena.memory;
    layOutSearch(arena.block, arena.bytes, space.words, limits.maxStates, &mem);
    const SearchOutcome found = searchFewestPushes(space, mem, limits);
    result.explored = found.explored;
    result.stored = found.stored;
    if (found.goal >= 0) {
        std::vector<Push> line;
        for (uint32_t n = static_cast<uint32_t>(found.goal); n != 0; n = mem.parent[n])
            line.push_back(unpackPush(mem.via[n]));
        std::reverse(line.begin(), line.end());
        result.solved = true;
        result.pushes = static_cast<int>(line.size());
        result.moves = spellMoves(board, line);
    } else {
        result.exhausted = !found.overBudget;
    }
    return result;
}

LevelMap mapLevel(const Board& board, uint64_t maxStates)
{
    LevelMap map;
    SolverArena& arena = toolArena();
    Space& space = arena.space;
    space.setUp(board);
    const int words = space.words;
    fitToolArena(&arena, words, maxStates);
    layOutSearch(arena.block, arena.bytes, words, maxStates, &arena.memory);
    PositionStore& store = arena.memory.store;
    std::vector<uint32_t> parent, edgeStart, edges;
    std::vector<uint16_t> depth;
    std::vector<bool> goal;
    std::vector<int> ballDistance;  // of the ball's cell right after the push that led here
    std::vector<uint64_t> s(words), next(words);
    bool added = false;

    space.encode(board.grid, cellIndex(board.startX, board.startZ), s.data());
    store.find(s.data(), space.hash(s.data()), &added);
    parent.push_back(0);
    depth.push_back(0);

    // Roll distances to the nearest exit over everything that is not a wall for good.
    std::vector<int> distance(Cells, Unreached);
    {
        std::vector<int> open;
        for (int c = 0; c < Cells; ++c)
            if (board.grid[c] == Exit && c / BoardSize < board.cols && c % BoardSize < board.rows) {
                distance[c] = 0;
                open.push_back(c);
            }
        for (size_t i = 0; i < open.size(); ++i) {
            const int c = open[i];
            for (const SolverDirection& dir : SolverDirections) {
                const int x = cellX(c) + dir.dx, z = cellZ(c) + dir.dz;
                if (!onBoard(x, z) || !space.analysis.ballCells[cellIndex(x, z)])
                    continue;
                const int t = cellIndex(x, z);
                if (distance[t] == Unreached) {
                    distance[t] = distance[c] + 1;
                    open.push_back(t);
                }
            }
        }
    }

    for (uint32_t n = 0; n < store.count(); ++n) {
        if (store.count() >= maxStates) {
            return map;
        }
        std::copy(store.at(n), store.at(n) + words, s.begin());
        space.decode(s.data());
        space.pushes.count = 0;
        space.flood.run(space.work, space.regionOf(s.data()), &space.pushes);
        goal.push_back(space.flood.exitReached);
        edgeStart.push_back(static_cast<uint32_t>(edges.size()));
        if (space.flood.exitReached)
            continue;  // the level is won here; play does not go on
        if (n == 0)
            map.firstPushChoices = space.pushes.count;
        for (int i = 0; i < space.pushes.count; ++i) {
            const Push& p = space.pushes.items[i];
            space.applyPush(s.data(), p, next.data(), [](const uint64_t*) {});
            const uint32_t m = store.find(next.data(), space.hash(next.data()), &added);
            if (added) {
                parent.push_back(n);
                depth.push_back(static_cast<uint16_t>(depth[n] + 1));
            }
            edges.push_back(m);
        }
    }
    const uint32_t count = static_cast<uint32_t>(store.count());
    edgeStart.push_back(static_cast<uint32_t>(edges.size()));
    map.complete = true;
    map.positions = count;

    // Pushes still needed from each position, found backwards from the won positions.
    std::vector<uint32_t> reverseStart(count + 1, 0), reverseEdges(edges.size());
    for (uint32_t n = 0; n < count; ++n)
        for (uint32_t e = edgeStart[n]; e < edgeStart[n + 1]; ++e)
            ++reverseStart[edges[e] + 1];
    for (uint32_t n = 0; n < count; ++n)
        reverseStart[n + 1] += reverseStart[n];
    {
        std::vector<uint32_t> fill(reverseStart.begin(), reverseStart.end() - 1);
        for (uint32_t n = 0; n < count; ++n)
            for (uint32_t e = edgeStart[n]; e < edgeStart[n + 1]; ++e)
                reverseEdges[fill[edges[e]]++] = n;
    }
    std::vector<int> toGo(count, Unreached);
    std::vector<uint32_t> open;
    for (uint32_t n = 0; n < count; ++n)
        if (goal[n]) {
            toGo[n] = 0;
            open.push_back(n);
        }
    for (size_t i = 0; i < open.size(); ++i) {
        const uint32_t n = open[i];
        for (uint32_t e = reverseStart[n]; e < reverseStart[n + 1]; ++e) {
            const uint32_t m = reverseEdges[e];
            if (toGo[m] == Unreached) {
                toGo[m] = toGo[n] + 1;
                open.push_back(m);
            }
        }
    }
    for (uint32_t n = 0; n < count; ++n)
        map.deadPositions += toGo[n] == Unreached;
    map.solvable = toGo[0] != Unreached;
    if (!map.solvable) {
        return map;
    }
    map.pushes = toGo[0];

    // Walk the best line, always taking the first push that keeps to the fewest.
    uint32_t n = 0;
    while (toGo[n] > 0) {
        int winning = 0;
        uint32_t best = n;
        int bestIndex = -1;
        for (uint32_t e = edgeStart[n]; e < edgeStart[n + 1]; ++e) {
            const uint32_t m = edges[e];
            if (toGo[m] == Unreached) {
                ++map.traps;
                std::copy(store.at(m), store.at(m) + words, next.begin());
                space.decode(next.data());
                map.deepTraps += space.holesToExit(next.data()) != Unreached;
            } else {
                ++winning;
            }
            if (toGo[m] == toGo[n] - 1 && bestIndex < 0) {
                best = m;
                bestIndex = static_cast<int>(e - edgeStart[n]);
            }
        }
        map.choices += winning > 1;
        // The push taken: where the ball stood and where it ends.
        std::copy(store.at(n), store.at(n) + words, s.begin());
        space.decode(s.data());
        space.pushes.count = 0;
        space.flood.run(space.work, space.regionOf(s.data()), &space.pushes);
        const Push& p = space.pushes.items[bestIndex];
        const SolverDirection& dir = SolverDirections[p.dir];
        const int target = cellIndex(cellX(p.from) + dir.dx, cellZ(p.from) + dir.dz);
        if (distance[target] >= distance[p.from])
            ++map.detours;
        n = best;
    }
    return map;
}

Outlook judgePosition(const Board& level, const int32_t* grid, int ballX, int ballZ, uint64_t maxStates)
{
    SolverArena& arena = toolArena();
    Space& space = arena.space;
    space.setUp(boardAt(level, grid, ballX, ballZ));
    fitToolArena(&arena, space.words, maxStates);
    layOutSearch(arena.block, arena.bytes, space.words, maxStates, &arena.memory, SearchKind::Judge);
    SolveLimits limits;
    limits.maxStates = maxStates;
    return judgeFromStart(space, arena.memory, limits, nullptr);
}

TrapCount countTraps(const Board& level, const std::string& moves, uint64_t maxStates)
{
    TrapCount count;
    int32_t grid[Cells];
    std::memcpy(grid, level.grid, sizeof grid);
    int x = level.startX, z = level.startZ;
    for (const char m : moves) {
        const SolverDirection* dir = nullptr;
        for (const SolverDirection& d : SolverDirections)
            if (m == d.step || m == d.push)
                dir = &d;
        if (dir == nullptr)
            return count;
        if (m == dir->step) {
            if (classifyRequest(grid, x, z, dir->dx, dir->dz) != RequestResult::Roll)
                return count;
            x += dir->dx;
            z += dir->dz;
            if (grid[cellIndex(x, z)] == Exit) {
                count.replayed = true;
                return count;
            }
            continue;
        }
        // A push of the solution: every push open here is judged, then the solution's own is played.
        const std::vector<SolverStep> steps = successorsOf(level, grid, x, z);
        const SolverStep* taken = nullptr;
        bool deep = false;
        for (const SolverStep& step : steps) {
            if (step.push.x == x && step.push.z == z && step.push.dx == dir->dx && step.push.dz == dir->dz)
                taken = &step;
            const Outlook o = judgePosition(level, step.grid, step.ballX, step.ballZ, maxStates);
            count.traps += o == Outlook::Lost || o == Outlook::LostAtOnce;
            count.atOnce += o == Outlook::LostAtOnce;
            count.unknown += o == Outlook::Unknown;
            deep |= o == Outlook::Lost;
        }
        count.deepOpen.push_back(deep);
        if (taken == nullptr)
            return count;
        std::memcpy(grid, taken->grid, sizeof grid);
        x = taken->ballX;
        z = taken->ballZ;
    }
    return count;
}

SolverArena* makeSolverArena(size_t bytes)
{
    SolverArena* arena = new SolverArena();
    const size_t own = sizeof(SolverArena);
    arena->bytes = bytes > own ? bytes - own : 0;
    arena->block = new uint8_t[arena->bytes];
    return arena;
}

void freeSolverArena(SolverArena* arena)
{
    if (arena == nullptr)
        return;
    delete[] arena->block;
    delete arena;
}

NextPush findNextPush(SolverArena* arena, const Board& level, const int32_t* grid, int ballX, int ballZ,
                      const SolveLimits& limits)
{
    NextPush result;
    Space& space = arena->space;
    SearchMemory& mem = arena->memory;
    space.setUp(boardAt(level, grid, ballX, ballZ));
    if (!layOutSearch(arena->block, arena->bytes, space.words, limits.maxStates, &mem))
        return result;
    const SearchOutcome found = searchFewestPushes(space, mem, limits);
    result.stored = found.stored;
    result.bytes = sizeof(SolverArena) + searchBytes(space.words, found.stored, SearchKind::Fewest);
    if (found.goal < 0) {
        result.outlook = found.overBudget ? Outlook::Unknown : Outlook::Lost;
        return result;
    }
    result.outlook = Outlook::Winnable;
    result.pushes = mem.depth[found.goal];
    if (found.goal == 0) {
        // Won where it stands: the exit the ball can roll onto, the first in the flood's order.
        space.flood.run(space.level.grid, cellIndex(ballX, ballZ), nullptr);
        for (int i = 0; i < space.flood.count && result.toX < 0; ++i) {
            const int c = space.flood.cells[i];
            for (const SolverDirection& dir : SolverDirections) {
                const int x = cellX(c) + dir.dx, z = cellZ(c) + dir.dz;
                if (classifyRequest(space.level.grid, cellX(c), cellZ(c), dir.dx, dir.dz) == RequestResult::Roll &&
                    space.level.grid[cellIndex(x, z)] == Exit) {
                    result.toX = x;
                    result.toZ = z;
                    break;
                }
            }
        }
        return result;
    }
    uint32_t n = static_cast<uint32_t>(found.goal);
    while (mem.parent[n] != 0)
        n = mem.parent[n];
    const Push p = unpackPush(mem.via[n]);
    result.push = {cellX(p.from), cellZ(p.from), SolverDirections[p.dir].dx, SolverDirections[p.dir].dz, p.intoHole};
    result.toX = result.push.x;
    result.toZ = result.push.z;
    return result;
}

Outlook judgeBoard(SolverArena* arena, const Board& level, const int32_t* grid, int ballX, int ballZ,
                   const SolveLimits& limits, uint64_t* bytesUsed)
{
    Space& space = arena->space;
    space.setUp(boardAt(level, grid, ballX, ballZ));
    if (bytesUsed != nullptr)
        *bytesUsed = sizeof(SolverArena);
    if (!layOutSearch(arena->block, arena->bytes, space.words, limits.maxStates, &arena->memory,
                      SearchKind::Judge))
        return Outlook::Unknown;
    uint64_t stored = 0;
    const Outlook outlook = judgeFromStart(space, arena->memory, limits, &stored);
    if (bytesUsed != nullptr)
        *bytesUsed = sizeof(SolverArena) + searchBytes(space.words, stored, SearchKind::Judge);
    return outlook;
}
