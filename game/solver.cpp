// The level solver: the static pre-pass, positions packed as bits, A*/BFS over pushes, and the level map.
#include "game/solver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "game/levels.h"
#include "game/request.h"
#include "game/random.h"

namespace {

constexpr int Cells = BoardSize * BoardSize;
constexpr int Unreached = 0xFFFF;

struct Direction {
    int dx, dz;
    char step, push;
};

// The order pushes are tried in; fixed, so that every run finds the same solution.
constexpr Direction Directions[4] = {
    { 0, -1, 'u', 'U'},
    { 0,  1, 'd', 'D'},
    {-1,  0, 'l', 'L'},
    { 1,  0, 'r', 'R'},
};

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

    void run(const int32_t* grid, int start, std::vector<Push>* pushes)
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
                const Direction& dir = Directions[d];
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
                    pushes->push_back({c, d, r == RequestResult::PushIntoHole});
                }
            }
        }
    }
};

// The cells reachable from `from` through cells that pass(c) accepts, 4-neighbour, on the board.
template <typename Pass>
std::vector<bool> reachable(int from, Pass pass)
{
    std::vector<bool> seen(Cells, false);
    std::vector<int> open = {from};
    seen[from] = true;
    while (!open.empty()) {
        const int c = open.back();
        open.pop_back();
        for (const Direction& dir : Directions) {
            const int x = cellX(c) + dir.dx, z = cellZ(c) + dir.dz;
            if (!onBoard(x, z))
                continue;
            const int t = cellIndex(x, z);
            if (!seen[t] && pass(t)) {
                seen[t] = true;
                open.push_back(t);
            }
        }
    }
    return seen;
}

// The search space of one level: positions as bit strings over the cells that can change.
//   words [0, stoneWords)                  a stone on slot i
//   words [stoneWords, +holeWords)         live hole j still open
//   word  [stoneWords + holeWords]         the lowest cell of the ball's region
struct Space {
    Board level;
    LevelAnalysis analysis;
    int32_t base[Cells];   // the level with every slot emptied to Floor
    int32_t work[Cells];   // the position being looked at
    std::vector<int> stoneSlots, holeSlots;
    int stoneSlot[Cells], holeSlot[Cells];
    int stoneWords = 0, holeWords = 0, words = 0;
    uint64_t stoneKeys[Cells], holeKeys[Cells], ballKeys[Cells];
    Flood flood;
    std::vector<Push> pushes;

    explicit Space(const Board& board) : level(board), analysis(analyzeLevel(board))
    {
        std::memcpy(base, level.grid, sizeof base);
        std::fill(stoneSlot, stoneSlot + Cells, -1);
        std::fill(holeSlot, holeSlot + Cells, -1);
        for (int c = 0; c < Cells; ++c) {
            if (analysis.stoneCells[c]) {
                stoneSlot[c] = static_cast<int>(stoneSlots.size());
                stoneSlots.push_back(c);
                base[c] = Floor;
            }
            if (analysis.liveHole[c]) {
                holeSlot[c] = static_cast<int>(holeSlots.size());
                holeSlots.push_back(c);
                base[c] = Floor;
            }
        }
        stoneWords = static_cast<int>((stoneSlots.size() + 63) / 64);
        holeWords = static_cast<int>((holeSlots.size() + 63) / 64);
        words = stoneWords + holeWords + 1;
        uint64_t seed = 0x5A6F627269737421ull;
        for (int c = 0; c < Cells; ++c) {
            stoneKeys[c] = nextKey(&seed);
            holeKeys[c] = nextKey(&seed);
            ballKeys[c] = nextKey(&seed);
        }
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
        for (size_t i = 0; i < stoneSlots.size(); ++i)
            if (grid[stoneSlots[i]] == Stone)
                out[i / 64] |= 1ull << (i % 64);
        for (size_t j = 0; j < holeSlots.size(); ++j)
            if (grid[holeSlots[j]] == Hole)
                out[stoneWords + j / 64] |= 1ull << (j % 64);
        flood.run(grid, ball, nullptr);
        out[words - 1] = static_cast<uint64_t>(flood.lowest);
    }

    // Unpacks a position into `work`.
    void decode(const uint64_t* s)
    {
        std::memcpy(work, base, sizeof work);
        std::memcpy(codes, baseCodes, sizeof codes);
        for (size_t i = 0; i < stoneSlots.size(); ++i)
            if (s[i / 64] >> (i % 64) & 1) {
                const int32_t was = work[stoneSlots[i]];
                work[stoneSlots[i]] = Stone;
                recode(stoneSlots[i], was);
            }
        for (size_t j = 0; j < holeSlots.size(); ++j)
            if (s[stoneWords + j / 64] >> (j % 64) & 1) {
                const int32_t was = work[holeSlots[j]];
                work[holeSlots[j]] = Hole;
                recode(holeSlots[j], was);
            }
    }

    uint64_t hash(const uint64_t* s) const
    {
        uint64_t h = ballKeys[s[words - 1]];
        for (int w = 0; w < stoneWords; ++w)
            for (uint64_t bits = s[w]; bits; bits &= bits - 1)
                h ^= stoneKeys[stoneSlots[w * 64 + __builtin_ctzll(bits)]];
        for (int w = 0; w < holeWords; ++w)
            for (uint64_t bits = s[stoneWords + w]; bits; bits &= bits - 1)
                h ^= holeKeys[holeSlots[w * 64 + __builtin_ctzll(bits)]];
        return h;
    }

    // The position after push p from the position in `work`; `work` is left as it was. judge(out) is called
    // while `work` and its columns hold the pushed board and `region` its ball's cells, so it may ask for
    // holesFromFlood.
    template <typename Judge>
    void applyPush(const uint64_t* s, const Push& p, uint64_t* out, Judge judge)
    {
        const Direction& dir = Directions[p.dir];
        const int target = cellIndex(cellX(p.from) + dir.dx, cellZ(p.from) + dir.dz);
        const int beyond = cellIndex(cellX(p.from) + 2 * dir.dx, cellZ(p.from) + 2 * dir.dz);
        const int from = stoneSlot[target];
        if (from < 0)
            solverFault("a stone the pre-pass called immovable can be pushed", target);
        std::copy(s, s + words, out);
        out[from / 64] &= ~(1ull << (from % 64));
        if (p.intoHole) {
            const int hole = holeSlot[beyond];
            if (hole < 0)
                solverFault("a stone can reach a hole the pre-pass called out of reach", beyond);
            out[stoneWords + hole / 64] &= ~(1ull << (hole % 64));
        } else {
            const int to = stoneSlot[beyond];
            if (to < 0)
                solverFault("a stone can reach a cell the pre-pass called out of reach", beyond);
            out[to / 64] |= 1ull << (to % 64);
        }
        const int32_t targetWas = work[target], beyondWas = work[beyond];
        const int32_t landing = pushStone(work, cellX(p.from), cellZ(p.from), dir.dx, dir.dz);
        recode(target, targetWas);
        recode(beyond, beyondWas);
        floodRegion(target);
        out[words - 1] = static_cast<uint64_t>(regionLowest);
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
    // walls; Unreached when there is no way or fewer stones than holes are left. Each push fills at most one
    // hole, so this never overestimates the pushes still needed. Judges the position in `work`.
    int holesToExit(const uint64_t* s)
    {
        floodRegion(static_cast<int>(s[words - 1]));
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
            if (exit)
                return cost <= freeStones ? cost : Unreached;
            if (grown == 0)
                return Unreached;
            spread(reached, open, (grown | grown << 1 | grown >> 1) & allColumns);
        }
    }

    // The cells the ball can roll to from `start` on `work`, as columns in `region`, with the lowest of them in
    // regionLowest and whether an exit is a roll away in regionExit: the same as Flood without its order.
    void floodRegion(int start)
    {
        uint32_t rollable[BoardSize], around[BoardSize];
        for (int x = 0; x < width; ++x) {
            rollable[x] = 0;
            for (int code : rollCodes)
                rollable[x] |= codes[code][x];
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

    // The seed's bits grown up and down the column through the open bits (a parallel prefix, as in an adder).
    static uint32_t fillColumn(uint32_t seed, uint32_t open)
    {
        uint32_t up = seed, down = seed, pu = open, pd = open;
        for (int shift = 1; shift < 32; shift *= 2) {
            up |= pu & (up << shift);
            pu &= pu << shift;
            down |= pd & (down >> shift);
            pd &= pd >> shift;
        }
        return up | down;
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
    std::vector<int> rollCodes;  // the codes the ball rolls onto and on from: the rule's rolls but the exit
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
                rollCodes.push_back(code);
        }
    }
};

// Stored positions with an open-addressing index on their Zobrist hashes. A slot holds the position's number
// + 1 in its low half (0 when empty) and the high half of its hash above, so most slots that do not match are
// passed over without reading the position itself. The index grows with the store, not with the budget.
struct PositionStore {
    int words;
    std::vector<uint64_t> arena;
    std::vector<uint64_t> hashes;  // per position, to place it again when the index grows
    std::vector<uint64_t> slots;
    uint64_t mask;

    PositionStore(int w, uint64_t capacity) : words(w)
    {
        slots.assign(1024, 0);
        mask = slots.size() - 1;
        arena.reserve(std::min<uint64_t>(capacity, 1u << 20) * static_cast<uint64_t>(w));
    }

    uint64_t count() const { return hashes.size(); }
    const uint64_t* at(uint32_t n) const { return arena.data() + static_cast<uint64_t>(n) * words; }

    // The number of position s, adding it when new (*added true).
    uint32_t find(const uint64_t* s, uint64_t h, bool* added)
    {
        const uint64_t tag = h & 0xFFFFFFFF00000000ull;
        for (uint64_t i = h & mask;; i = (i + 1) & mask) {
            const uint64_t slot = slots[i];
            if (slot == 0) {
                const uint32_t fresh = static_cast<uint32_t>(count());
                arena.insert(arena.end(), s, s + words);
                hashes.push_back(h);
                slots[i] = tag | (static_cast<uint64_t>(fresh) + 1);
                *added = true;
                if (2 * count() > slots.size())
                    grow();
                return fresh;
            }
            const uint32_t n = static_cast<uint32_t>(slot);
            if ((slot & 0xFFFFFFFF00000000ull) == tag && std::equal(s, s + words, at(n - 1))) {
                *added = false;
                return n - 1;
            }
        }
    }

    // Twice the slots, every position placed again; numbers stay as they were.
    void grow()
    {
        slots.assign(slots.size() * 2, 0);
        mask = slots.size() - 1;
        for (uint64_t n = 0; n < hashes.size(); ++n) {
            const uint64_t h = hashes[n];
            uint64_t i = h & mask;
            while (slots[i] != 0)
                i = (i + 1) & mask;
            slots[i] = (h & 0xFFFFFFFF00000000ull) | (n + 1);
        }
    }
};

// A shortest walk of the ball from `from` to `to` as step letters, rolling only onto Floor.
bool walkTo(const int32_t* grid, int from, int to, std::string* out)
{
    std::vector<int> previous(Cells, -1);
    std::vector<int> open = {from};
    previous[from] = from;
    for (size_t i = 0; i < open.size() && previous[to] < 0; ++i) {
        const int c = open[i];
        for (const Direction& dir : Directions) {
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
        for (const Direction& dir : Directions)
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
        const Direction& dir = Directions[p.dir];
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
        for (const Direction& dir : Directions) {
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
    a.movableStone.assign(Cells, false);
    a.liveHole.assign(Cells, false);
    const int32_t* grid = board.grid;
    auto code = [&](int x, int z) { return onBoard(x, z) ? grid[cellIndex(x, z)] : static_cast<int32_t>(Wall); };
    const int start = cellIndex(board.startX, board.startZ);
    // Grow the sets from nothing: a stone joins once some play could push it first, a hole once some stone
    // could be pushed into it. Every real event is justified by earlier ones, so nothing real is left out.
    for (bool changed = true; changed;) {
        changed = false;
        a.ballCells = reachable(start, [&](int c) {
            return grid[c] == Floor || (grid[c] == Stone && a.movableStone[c]) || (grid[c] == Hole && a.liveHole[c]);
        });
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
            for (const Direction& dir : Directions)
                if (ballMayStand(cellX(c) - dir.dx, cellZ(c) - dir.dz) &&
                    stoneMayEnter(cellX(c) + dir.dx, cellZ(c) + dir.dz)) {
                    a.movableStone[c] = true;
                    changed = true;
                    break;
                }
        }
        a.stoneCells.assign(Cells, false);
        std::vector<int> open;
        for (int c = 0; c < Cells; ++c)
            if (a.movableStone[c]) {
                a.stoneCells[c] = true;
                open.push_back(c);
            }
        while (!open.empty()) {
            const int c = open.back();
            open.pop_back();
            for (const Direction& dir : Directions) {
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
                    open.push_back(t);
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
    Flood flood;
    std::vector<Push> found;
    flood.run(board.grid, cellIndex(ballX, ballZ), &found);
    if (exitReachable)
        *exitReachable = flood.exitReached;
    std::vector<SolverPush> out;
    for (const Push& p : found)
        out.push_back({cellX(p.from), cellZ(p.from), Directions[p.dir].dx, Directions[p.dir].dz, p.intoHole});
    return out;
}

std::vector<uint64_t> packPosition(const Board& level, const int32_t* grid, int ballX, int ballZ)
{
    const std::unique_ptr<Space> owned = std::make_unique<Space>(level);
    std::vector<uint64_t> s(owned->words);
    owned->encode(grid, cellIndex(ballX, ballZ), s.data());
    return s;
}

std::vector<SolverStep> successorsOf(const Board& level, const int32_t* grid, int ballX, int ballZ)
{
    const std::unique_ptr<Space> owned = std::make_unique<Space>(level);
    Space& space = *owned;
    std::vector<uint64_t> s(space.words), next(space.words);
    space.encode(grid, cellIndex(ballX, ballZ), s.data());
    space.decode(s.data());
    space.pushes.clear();
    space.flood.run(space.work, cellIndex(ballX, ballZ), &space.pushes);
    const std::vector<Push> pushes = space.pushes;
    std::vector<SolverStep> steps(pushes.size());
    for (size_t i = 0; i < pushes.size(); ++i) {
        const Push& p = pushes[i];
        const Direction& dir = Directions[p.dir];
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
    const std::unique_ptr<Space> owned = std::make_unique<Space>(board);
    Space& space = *owned;
    const int words = space.words;
    PositionStore store(words, limits.maxStates);
    std::vector<uint16_t> depth, estimate;
    std::vector<uint32_t> parent;
    std::vector<Push> via;
    std::vector<bool> closed;
    std::vector<std::vector<uint32_t>> buckets;
    std::vector<size_t> bucketHead;
    std::vector<uint64_t> s(words), next(words);

    auto enqueue = [&](uint32_t n) {
        const size_t f = static_cast<size_t>(depth[n]) + (limits.bound ? estimate[n] : 0);
        if (buckets.size() <= f) {
            buckets.resize(f + 1);
            bucketHead.resize(f + 1, 0);
        }
        buckets[f].push_back(n);
    };

    space.encode(board.grid, cellIndex(board.startX, board.startZ), s.data());
    space.decode(s.data());
    const int startEstimate = space.holesToExit(s.data());
    bool added = false;
    store.find(s.data(), space.hash(s.data()), &added);
    depth.push_back(0);
    estimate.push_back(static_cast<uint16_t>(std::min(startEstimate, Unreached)));
    parent.push_back(0);
    via.push_back({0, 0, false});
    closed.push_back(false);
    if (startEstimate != Unreached)
        enqueue(0);

    int64_t goal = -1;
    bool overBudget = false;
    for (size_t f = 0; f < buckets.size() && goal < 0 && !overBudget; ++f) {
        while (bucketHead[f] < buckets[f].size() && goal < 0 && !overBudget) {
            const uint32_t n = buckets[f][bucketHead[f]++];
            if (closed[n] || static_cast<size_t>(depth[n]) + (limits.bound ? estimate[n] : 0) != f)
                continue;
            closed[n] = true;
            ++result.explored;
            std::copy(store.at(n), store.at(n) + words, s.begin());
            space.decode(s.data());
            space.pushes.clear();
            space.flood.run(space.work, static_cast<int>(s[words - 1]), &space.pushes);
            if (space.flood.exitReached) {
                goal = n;
                break;
            }
            const std::vector<Push> pushes = space.pushes;
            for (const Push& p : pushes) {
                // The estimate is needed only for a position seen for the first time.
                int e = 0;
                uint32_t m = 0;
                space.applyPush(s.data(), p, next.data(), [&](const uint64_t* pushed) {
                    m = store.find(pushed, space.hash(pushed), &added);
                    if (added)
                        e = space.holesFromFlood();
                });
                const uint16_t g = static_cast<uint16_t>(depth[n] + 1);
                if (added) {
                    // Positions that can no longer be won are kept, so they are not judged again, but never
                    // expanded.
                    depth.push_back(g);
                    estimate.push_back(static_cast<uint16_t>(std::min(e, Unreached)));
                    parent.push_back(n);
                    via.push_back(p);
                    closed.push_back(e == Unreached);
                    if (e != Unreached)
                        enqueue(m);
                    if (store.count() >= limits.maxStates)
                        overBudget = true;
                } else if (!closed[m] && g < depth[m]) {
                    depth[m] = g;
                    parent[m] = n;
                    via[m] = p;
                    enqueue(m);
                }
            }
        }
    }
    result.stored = store.count();
    if (goal >= 0) {
        std::vector<Push> line;
        for (uint32_t n = static_cast<uint32_t>(goal); n != 0; n = parent[n])
            line.push_back(via[n]);
        std::reverse(line.begin(), line.end());
        result.solved = true;
        result.pushes = static_cast<int>(line.size());
        result.moves = spellMoves(board, line);
    } else {
        result.exhausted = !overBudget;
    }
    return result;
}

LevelMap mapLevel(const Board& board, uint64_t maxStates)
{
    LevelMap map;
    const std::unique_ptr<Space> owned = std::make_unique<Space>(board);
    Space& space = *owned;
    const int words = space.words;
    PositionStore store(words, maxStates);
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
            for (const Direction& dir : Directions) {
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
        space.pushes.clear();
        space.flood.run(space.work, static_cast<int>(s[words - 1]), &space.pushes);
        goal.push_back(space.flood.exitReached);
        edgeStart.push_back(static_cast<uint32_t>(edges.size()));
        if (space.flood.exitReached)
            continue;  // the level is won here; play does not go on
        const std::vector<Push> pushes = space.pushes;
        if (n == 0)
            map.firstPushChoices = static_cast<int>(pushes.size());
        for (const Push& p : pushes) {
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
        space.pushes.clear();
        space.flood.run(space.work, static_cast<int>(s[words - 1]), &space.pushes);
        const Push& p = space.pushes[bestIndex];
        const int target = cellIndex(cellX(p.from) + Directions[p.dir].dx, cellZ(p.from) + Directions[p.dir].dz);
        if (distance[target] >= distance[p.from])
            ++map.detours;
        n = best;
    }
    return map;
}

Outlook judgePosition(const Board& level, const int32_t* grid, int ballX, int ballZ, uint64_t maxStates)
{
    Board board = level;
    std::memcpy(board.grid, grid, sizeof board.grid);
    board.startX = ballX;
    board.startZ = ballZ;
    const std::unique_ptr<Space> owned = std::make_unique<Space>(board);
    Space& space = *owned;
    const int words = space.words;
    PositionStore store(words, maxStates);
    std::vector<uint64_t> s(words), next(words);
    space.encode(board.grid, cellIndex(ballX, ballZ), s.data());
    space.decode(s.data());
    // An estimate of 0 only says no hole is left to fill; the level is won when the ball can roll onto an exit.
    const int startEstimate = space.holesToExit(s.data());
    if (space.regionExit)
        return Outlook::Winnable;
    if (startEstimate == Unreached)
        return Outlook::LostAtOnce;
    bool added = false;
    store.find(s.data(), space.hash(s.data()), &added);
    // Fewest holes left first; among equals, the newest (deep before wide).
    std::vector<std::pair<int, uint32_t>> open = {{-startEstimate, 0}};
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end());
        const uint32_t n = open.back().second;
        open.pop_back();
        std::copy(store.at(n), store.at(n) + words, s.begin());
        space.decode(s.data());
        space.pushes.clear();
        space.flood.run(space.work, static_cast<int>(s[words - 1]), &space.pushes);
        if (space.flood.exitReached)
            return Outlook::Winnable;
        const std::vector<Push> pushes = space.pushes;
        for (const Push& p : pushes) {
            int e = Unreached;
            uint32_t m = 0;
            bool won = false;
            space.applyPush(s.data(), p, next.data(), [&](const uint64_t* pushed) {
                m = store.find(pushed, space.hash(pushed), &added);
                if (added) {
                    e = space.holesFromFlood();
                    won = space.regionExit;
                }
            });
            if (won)
                return Outlook::Winnable;
            if (!added || e == Unreached)
                continue;
            open.push_back({-e, m});
            std::push_heap(open.begin(), open.end());
            if (store.count() >= maxStates)
                return Outlook::Unknown;
        }
    }
    return Outlook::Lost;
}

TrapCount countTraps(const Board& level, const std::string& moves, uint64_t maxStates)
{
    TrapCount count;
    int32_t grid[Cells];
    std::memcpy(grid, level.grid, sizeof grid);
    int x = level.startX, z = level.startZ;
    for (const char m : moves) {
        const Direction* dir = nullptr;
        for (const Direction& d : Directions)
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
