// How a level's fewest-push solution plays, measured by its segments: a segment is a run of pushes of one
// stone in one direction with no step between, roughly one decision of the player.
#pragma once

#include <string>
#include <vector>

#include "game/solver.h"

// A segment of a solution: the first of its pushes (counted from 0 among the solution's pushes), how many
// pushes it holds, its direction ('U' 'D' 'L' 'R') and the stone it moves (numbered in the order the stones
// are first pushed).
struct Segment {
    int firstPush, length;
    char direction;
    int stone;
};

// What the segments of a solution say about it.
struct SolutionShape {
    bool replayed = false;  // the moves were played through to the exit by the game's own rules
    int moves = 0, pushes = 0;
    std::vector<Segment> segments;
    int slidePushes = 0;    // pushes in segments of SlideLength or more
    int sharedRoute = 0;    // the most stones that make one sub-route: 2 or more segments of a stone in a row,
                            // alike in directions and lengths
};

constexpr int SlideLength = 4;

// Plays `moves` from the level's start with the game's rules, following each stone, and cuts the pushes into
// segments. A move that does not do what its letter says ends the walk with `replayed` false.
SolutionShape shapeOfSolution(const Board& level, const std::string& moves);

// The four measures of a level's decisions, and where a level must keep them.
struct DecisionMeasures {
    double movesPerSegment = 0;  // key presses per segment
    double slideShare = 0;       // share of pushes that lie in slides
    int sharedRoute = 0;
    double deepShare = 0;        // share of segments that begin where a deep trap is open
};

constexpr double MostMovesPerSegment = 6.0;
constexpr double MostSlideShare = 0.5;
constexpr int MostStonesOnOneRoute = 2;

// The least share of segments beside a deep trap for level `level`: a third on the beach (levels 5 to 7),
// 60 % from level 8 on.
double leastDeepShare(int level);

// The measures of a solution's shape; `deepOpen` holds, per push of the solution in order, whether a deep
// trap was open where it was made (deepTrapsAlong of tools/levels/canonical.h).
DecisionMeasures measureDecisions(const SolutionShape& shape, const std::vector<bool>& deepOpen);

// Whether the measures of level `level` keep within the bounds above.
bool decisionsHold(const DecisionMeasures& m, int level);
