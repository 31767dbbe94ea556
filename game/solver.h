// The level solver: which stones and holes can ever take part, the search over pushes for the fewest, and the
// full map of a small level's positions that the designer scores. Every move is judged by classifyRequest.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/levels.h"
#include "game/state.h"

// The four ways a ball rolls and pushes, in the fixed order every search tries them (so that every run finds
// the same line), with the letters a line of moves writes for a roll and for a push that way.
struct SolverDirection {
    int dx, dz;
    char step, push;
};

inline constexpr SolverDirection SolverDirections[4] = {
    { 0, -1, 'u', 'U'},
    { 0,  1, 'd', 'D'},
    {-1,  0, 'l', 'L'},
    { 1,  0, 'r', 'R'},
};

// Level n of the game's own table, read by the game's loader (readLevel of game/levels.h) onto a board of
// Floor: the walk's leftovers beyond the level's area included, as the game has them after loading it.
Board boardFromTable(int level);

// A board drawn in the level alphabet, read by the game's own reader (readBoardRows of game/levels.h);
// everything outside the drawing is Wall. False when the reader refuses the drawing.
bool boardFromRows(const std::vector<std::string>& rows, Board* out);

// What can never take part, proved once per level: a stone that can never be pushed stays a wall for good,
// a hole no stone can ever reach stays a pit. Per board element.
struct LevelAnalysis {
    bool movableStone[BoardSize * BoardSize] = {};  // a stone that some play could push
    bool liveHole[BoardSize * BoardSize] = {};      // a hole that some play could fill
    bool stoneCells[BoardSize * BoardSize] = {};    // cells a pushed stone could ever stand on
    bool ballCells[BoardSize * BoardSize] = {};     // cells the ball could ever stand on
    int stones = 0, movableStones = 0;
    int holes = 0, liveHoles = 0;
};

LevelAnalysis analyzeLevel(const Board& board);

struct SolveLimits {
    uint64_t maxStates = 4000000;  // the budget, in stored positions
    bool bound = true;             // order the search by the fewest holes still to fill (A*); false: plain BFS
    const std::atomic<bool>* stop = nullptr;  // when set and true, the search ends at once as over its budget
};

struct Solution {
    bool solved = false;
    bool exhausted = false;  // every position was searched: the level cannot be won
    int pushes = -1;
    std::string moves;       // 'u' 'd' 'l' 'r' roll, 'U' 'D' 'L' 'R' push; the last move rolls onto an exit
    uint64_t explored = 0;   // positions expanded
    uint64_t stored = 0;     // positions stored: those seen, but for the ones the rules prove lost at once
};

// The fewest pushes that win the level, and one way to play them key by key.
Solution solveLevel(const Board& board, const SolveLimits& limits = SolveLimits());

// One push as the solver's successor function sees it: the ball stands on (x, z) and pushes towards (dx, dz).
struct SolverPush {
    int x, z, dx, dz;
    bool intoHole;
};

// The pushes open to the ball from its cell on this board (through all the cells it can roll to), in a fixed
// order, and whether an exit is among the cells it can roll onto.
std::vector<SolverPush> pushesFrom(const Board& board, int ballX, int ballZ, bool* exitReachable);

// A shortest roll of the ball from (fromX, fromZ) to (toX, toZ) over the cells it may roll on, never onto an
// exit, as step letters 'u' 'd' 'l' 'r' appended to *steps; false when there is none.
bool rollRoute(const int32_t* grid, int fromX, int fromZ, int toX, int toZ, std::string* steps);

// The lowest cell (x * 30 + z) of the region the ball can roll through from (ballX, ballZ) on `grid`: two
// positions with the same cells and the same region are one position to the search. Allocates nothing.
int ballRegion(const int32_t* grid, int ballX, int ballZ);

// A position of play in a level packed as the search stores it (stones, open holes, the lowest cell of the
// ball's region). Two positions the search treats as one pack the same.
std::vector<uint64_t> packPosition(const Board& level, const int32_t* grid, int ballX, int ballZ);

// One push away from a position, as the search makes it: packed, pushed and unpacked again.
struct SolverStep {
    SolverPush push;
    std::vector<uint64_t> packed;
    int32_t grid[BoardSize * BoardSize];  // the board after the push
    int ballX, ballZ;                     // where the ball stands after it: the cell the stone left
};

// Every push open from a position of play in a level (ball at (ballX, ballZ)), in the search's order.
std::vector<SolverStep> successorsOf(const Board& level, const int32_t* grid, int ballX, int ballZ);

// The whole map of a level's positions, for the designer's scores. Only complete maps are scored.
struct LevelMap {
    bool complete = false;   // every position fitted within the budget
    bool solvable = false;
    int pushes = -1;         // fewest pushes to win
    uint64_t positions = 0;  // positions reachable from the start
    uint64_t deadPositions = 0;  // reachable positions from which the level can no longer be won
    int traps = 0;           // pushes off the best line into a lost position (only one push can be taken back)
    int deepTraps = 0;       // traps whose loss shows only after more pushes (see the proof rules at Outlook)
    int choices = 0;         // positions on the best line with more than one push that still wins
    int detours = 0;         // pushes of the best line that leave the ball farther from the exit than before
    int firstPushChoices = 0;  // pushes open at the start
};

LevelMap mapLevel(const Board& board, uint64_t maxStates = 400000);

// Whether play can still win from a position: searched greedily (most promising first) until a win, or until
// every position reachable from it is seen.
//
// Every search here but mapLevel's (solveLevel, judgePosition and the arena's searches below) leaves out a
// position only when it is proved lost: no way from the ball to an exit can ever open, or every way crosses
// more open holes than there are usable stones. A stone that on both axes has a wall, a thing that never moves
// or another such stone beside it is frozen for good and stands as a wall. A stone is usable when it is not
// frozen and some walk of pushes could take it into an open hole were every other stone taken away, each push
// with the ball behind the stone on a cell the ball could one day stand on (one joined to its region through
// floor, stones that are not frozen and open holes). A stone fills one hole at most, so a win is never left
// out, nor any position on a fewest-push line.
enum class Outlook {
    Winnable,
    LostAtOnce,  // the holes left cannot be filled or a way to the exit can never open: it shows at once
    Lost,        // lost, but only a search through later pushes shows it
    Unknown,     // the budget ran out first
};

Outlook judgePosition(const Board& level, const int32_t* grid, int ballX, int ballZ, uint64_t maxStates);

// The memory the game's searches work in: one block, taken once before play and used by every search given it,
// which allocates nothing. A search stores as many positions as fit in it (and no more than its budget); one
// that needs more ends as over its budget. A position takes the bits of the level's cells that can change and
// of its ball's region, in as few 64-bit words as hold them, and a few bytes more for its index and its search;
// one the rules prove lost at once is never stored. The level tools' own searches (above) use one of their own per
// thread, sized to their budget.
struct SolverArena;

// An arena of at most `bytes` bytes in all; freeSolverArena gives it back (null is allowed).
SolverArena* makeSolverArena(size_t bytes);
void freeSolverArena(SolverArena* arena);

// The next push of a fewest-push win from a position of play (the ball at (ballX, ballZ) on `grid`, in
// `level`), as solveLevel finds the line. Lost: every position reachable was searched and none wins; Unknown:
// the budget (or the arena) ran out first, or the search was stopped.
struct NextPush {
    Outlook outlook = Outlook::Unknown;
    int pushes = -1;       // Winnable: the fewest pushes still to win; 0 when an exit is a roll away
    SolverPush push = {};  // Winnable with pushes > 0: the first of them
    int toX = -1, toZ = -1;  // Winnable: the cell the ball must reach: where it pushes from, or else the exit
    uint64_t stored = 0;   // positions stored
    uint64_t bytes = 0;    // the arena's bytes the search touched
};

NextPush findNextPush(SolverArena* arena, const Board& level, const int32_t* grid, int ballX, int ballZ,
                      const SolveLimits& limits);

// judgePosition in an arena: whether play can still win from a position, LostAtOnce and Lost being proved, and
// the arena's bytes the search touched in *bytesUsed (when not null).
Outlook judgeBoard(SolverArena* arena, const Board& level, const int32_t* grid, int ballX, int ballZ,
                   const SolveLimits& limits, uint64_t* bytesUsed);

// The traps along a solution: at every position it passes through before a push, the pushes open there after
// which the level can no longer be won.
struct TrapCount {
    int traps = 0;
    int atOnce = 0;   // of those, the ones whose loss shows at once
    int unknown = 0;  // pushes the budget could not judge
    bool replayed = false;  // the moves were played through to the exit
    std::vector<bool> deepOpen;  // per push of the moves, in order: a trap was open there whose loss shows later
};

TrapCount countTraps(const Board& level, const std::string& moves, uint64_t maxStates = 2000000);
