// The searches the level report judges a level by, on the game's own rules: the canonical line (the fewest
// moves among the fewest-push wins), the plain test a player's eye applies to a board, the deep traps beside a
// position, and how hard the level is to solve by a search over pushes that knows only that plain test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/levels.h"

// The level's canonical line: of all the wins with the fewest pushes, one with the fewest moves. Ties go to
// the line found first: positions with the same pushes are taken in order of their moves and then of their
// finding, pushes in the order the ball's walk (u d l r) reaches their cells, then u d l r. Every board the
// search keeps passes the plain test, which never turns away one that can still be won.
struct CanonicalLine {
    bool found = false;
    bool overBudget = false;  // the search stopped at its budget of positions
    int pushes = -1;
    std::string moves;        // 'u' 'd' 'l' 'r' roll, 'U' 'D' 'L' 'R' push; the last move rolls onto an exit
    uint64_t positions = 0;   // positions (stones, holes and the ball's own cell) seen
};

CanonicalLine findCanonicalLine(const Board& level, uint64_t maxPositions = 12000000);

// The plain test of a board with the ball on (ballX, ballZ), the loss a player sees at a glance. It fails when
// no way from the ball to an exit can be opened by the stones left: a stone frozen for good (on both axes
// against a wall or another frozen stone) stands as a wall; a stone counts as usable only when it is not
// frozen and some walk of pushes, the other stones aside, can take it into an open hole; and every way to an
// exit crosses more open holes than there are usable stones. Passing says nothing of whether the level can
// still be won; failing says it cannot.
bool passesPlainTest(const Board& level, const int32_t* grid, int ballX, int ballZ);

// The pushes at which a trap opens beside the position (ball on (ballX, ballZ)): a push that loses the level,
// after which some three pushes more each leave a board that still passes the plain test. Only the player who
// looks ahead sees such a trap. True when at least one is open. `judgeBudget` bounds the search that proves
// each push lost (an unproved push counts as no trap).
bool deepTrapBeside(const Board& level, const int32_t* grid, int ballX, int ballZ, uint64_t judgeBudget);

// The budget the report and the designer give the search that proves a trap's push lost.
constexpr uint64_t TrapJudgeBudget = 2000000;

// Per push of `moves` in order: whether a deep trap was open at the position where it was made. Shorter than
// the pushes when the moves do not play.
std::vector<bool> deepTrapsAlong(const Board& level, const std::string& moves, uint64_t judgeBudget);

// How hard the level is to solve by search: the positions (stones, holes and the ball's region) a breadth-first
// search over pushes expands before it takes a won position from its queue, with nothing but the plain test to
// turn positions away. `reached` is false when the budget of stored positions ran out first.
struct SearchCount {
    bool reached = false;
    int pushes = -1;
    uint64_t expanded = 0;
};

SearchCount countSearch(const Board& level, uint64_t maxPositions = 12000000);
