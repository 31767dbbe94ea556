// The decision measures of a solution: its segments, slides, the sub-routes its stones share and the deep
// traps beside it.
#include "tools/levels/measures.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>

#include "game/request.h"

namespace {

struct Step {
    char letter;
    int dx, dz;
};

constexpr Step Steps[4] = {{'u', 0, -1}, {'d', 0, 1}, {'l', -1, 0}, {'r', 1, 0}};

const Step* stepOf(char move)
{
    for (const Step& s : Steps)
        if (std::tolower(static_cast<unsigned char>(move)) == s.letter)
            return &s;
    return nullptr;
}

}  // namespace

SolutionShape shapeOfSolution(const Board& level, const std::string& moves)
{
    SolutionShape shape;
    shape.moves = static_cast<int>(moves.size());
    int32_t grid[BoardSize * BoardSize];
    std::copy(level.grid, level.grid + BoardSize * BoardSize, grid);
    // The number of the stone on each cell, -1 where there is none yet numbered.
    std::vector<int> stoneOn(BoardSize * BoardSize, -1);
    int stones = 0;
    int x = level.startX, z = level.startZ;
    bool pushedLast = false;
    for (const char m : moves) {
        const Step* step = stepOf(m);
        if (step == nullptr)
            return shape;
        const RequestResult r = classifyRequest(grid, x, z, step->dx, step->dz);
        const bool push = std::isupper(static_cast<unsigned char>(m)) != 0;
        if (r == RequestResult::Blocked || push != (r != RequestResult::Roll))
            return shape;
        if (!push) {
            x += step->dx;
            z += step->dz;
            pushedLast = false;
            if (grid[x * BoardSize + z] == Exit) {
                shape.replayed = true;
                break;
            }
            continue;
        }
        const int from = (x + step->dx) * BoardSize + z + step->dz;
        const int to = (x + 2 * step->dx) * BoardSize + z + 2 * step->dz;
        if (stoneOn[from] < 0)
            stoneOn[from] = stones++;
        const int stone = stoneOn[from];
        // The ball follows its stone: the same letter straight after a push moves the same stone on.
        if (pushedLast && shape.segments.back().direction == m)
            ++shape.segments.back().length;
        else
            shape.segments.push_back({shape.pushes, 1, m, stone});
        pushStone(grid, x, z, step->dx, step->dz);
        stoneOn[from] = -1;
        stoneOn[to] = grid[to] == Stone ? stone : -1;
        x += step->dx;
        z += step->dz;
        ++shape.pushes;
        pushedLast = true;
    }
    // Each stone's route as its segments, a direction and a length each; every run of 2 or more segments in a
    // row of it is a sub-route, counted once per stone that makes it.
    std::vector<std::string> routes(static_cast<size_t>(stones));
    for (const Segment& s : shape.segments) {
        routes[static_cast<size_t>(s.stone)] += std::string(1, s.direction) + std::to_string(s.length) + ' ';
        if (s.length >= SlideLength)
            shape.slidePushes += s.length;
    }
    std::map<std::string, int> stonesBySubRoute;
    for (const std::string& route : routes) {
        std::vector<size_t> starts;
        for (size_t i = 0; i < route.size(); ++i)
            if (i == 0 || route[i - 1] == ' ')
                starts.push_back(i);
        std::set<std::string> made;
        for (size_t from = 0; from < starts.size(); ++from)
            for (size_t to = from + 2; to <= starts.size(); ++to)
                made.insert(route.substr(starts[from], (to < starts.size() ? starts[to] : route.size()) - starts[from]));
        for (const std::string& sub : made)
            shape.sharedRoute = std::max(shape.sharedRoute, ++stonesBySubRoute[sub]);
    }
    return shape;
}

DecisionMeasures measureDecisions(const SolutionShape& shape, const std::vector<bool>& deepOpen)
{
    DecisionMeasures m;
    const double segments = static_cast<double>(shape.segments.size());
    if (segments == 0)
        return m;
    m.movesPerSegment = shape.moves / segments;
    m.slideShare = shape.pushes > 0 ? static_cast<double>(shape.slidePushes) / shape.pushes : 0.0;
    m.sharedRoute = shape.sharedRoute;
    int deep = 0;
    for (const Segment& s : shape.segments)
        deep += static_cast<size_t>(s.firstPush) < deepOpen.size() && deepOpen[static_cast<size_t>(s.firstPush)];
    m.deepShare = deep / segments;
    return m;
}

double leastDeepShare(int level)
{
    return level >= 8 ? 0.6 : 1.0 / 3.0;
}

bool decisionsHold(const DecisionMeasures& m, int level)
{
    return m.movesPerSegment <= MostMovesPerSegment && m.slideShare <= MostSlideShare &&
           m.sharedRoute <= MostStonesOnOneRoute && m.deepShare >= leastDeepShare(level) - 1e-9;
}
