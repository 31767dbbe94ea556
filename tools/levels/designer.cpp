// The level designer: reads templates, fills their free cells from a seed and climbs on the solver's scores.
#include "tools/levels/designer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/levels.h"
#include "platform/datafile.h"
#include "tools/levels/canonical.h"
#include "tools/levels/measures.h"
#include "game/solver.h"
#include "game/random.h"

namespace {

// The same candidates from the same seed on every machine.
struct Random {
    // Every draw moves this state on, so one draw more or less changes all the later ones and with
    // them the level a seed yields.
    uint64_t state;
    // Gives 0 to n - 1; n has to be above zero, which callers ensure by checking that their list
    // is not empty.
    int below(int n) { return static_cast<int>(nextRandom(&state) % static_cast<uint64_t>(n)); }
};

// Tells whether a free cell of the given kind may hold a content. Each kind accepts floor, which
// lets the first filling start from floor everywhere. '?' and '!' accept the same contents and
// differ only in designLevel, where '!' is never paired.
bool allows(char free, char cell)
{
    switch (free) {
    case '?': case '!': return cell == '.' || cell == '#' || cell == 'o' || cell == '_';
    case '*': return cell == '.' || cell == 'o';
    case '~': return cell == '.' || cell == '_';
    case '+': return cell == '.' || cell == '#';
    default: return false;
    }
}

// Has to name the same characters as allows: a kind missing here would count as fixed and stay in
// the rows as it is written.
bool isFree(char c)
{
    return c == '?' || c == '!' || c == '*' || c == '~' || c == '+';
}

// Column x and row z, so the cell is rows[z][x]. The kind is kept here because the rows lose the
// template's character once the cell is filled.
struct FreeCell {
    int x, z;
    char kind;
};

// Walls the climb placed that touch no other wall, void or edge: they read as noise.
int looseWalls(const std::vector<std::string>& rows, const std::vector<FreeCell>& free)
{
    int loose = 0;
    for (const FreeCell& f : free) {
        if (rows[f.z][f.x] != '#')
            continue;
        int touching = 0;
        // Only straight neighbours count, so a wall that meets another just at a corner is still
        // loose.
        const int d[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
        for (const auto& dir : d) {
            const char n = rows[f.z + dir[1]][f.x + dir[0]];
            touching += n == '#' || n == ' ';
        }
        loose += touching == 0;
    }
    return loose;
}

// Free cells whose mirror image across `axis` holds the same thing.
int matchingCells(const std::vector<std::string>& rows, const std::vector<FreeCell>& free, char axis)
{
    if (axis == 0)
        return 0;
    const int cols = static_cast<int>(rows[0].size()), depth = static_cast<int>(rows.size());
    int matching = 0;
    for (const FreeCell& f : free) {
        // In a field of 10 columns and 8 rows, cell (2, 3) goes to (7, 3) for 'x' and to (2, 4)
        // for 'z'. Any other letter flips both, a half turn to (7, 4), unless one of the diagonals
        // below replaces it.
        int mx = axis == 'z' ? f.x : cols - 1 - f.x;
        int mz = axis == 'x' ? f.z : depth - 1 - f.z;
        if (axis == 'd') { mx = f.z; mz = f.x; }
        if (axis == 'a') { mx = depth - 1 - f.z; mz = cols - 1 - f.x; }
        const char a = rows[f.z][f.x], b = rows[mz][mx];
        // The start cell counts as floor. A cell on the axis is its own image and always matches,
        // and two free cells facing each other count twice, once from either side.
        matching += a == b || (a == '@' && b == '.') || (a == '.' && b == '@');
    }
    return matching;
}

}  // namespace

bool readTemplate(const std::string& path, LevelTemplate* out, std::string* why)
{
    // A template is a small regular file: a pipe, a device or a folder under its name is never read, and
    // nothing larger than the bound is taken in.
    uint8_t* bytes = nullptr;
    size_t size = 0;
    if (readDataFile(path.c_str(), MaxTemplateBytes, &bytes, &size) != DataRead::Read) {
        *why = "cannot read " + path + " (a regular file of at most " + std::to_string(MaxTemplateBytes / 1024) +
               " KiB is wanted)";
        return false;
    }
    std::istringstream in(std::string(reinterpret_cast<const char*>(bytes), size));
    std::free(bytes);
    std::string line;
    bool inRows = false;
    while (std::getline(in, line)) {
        if (inRows) {
            if (line == "end") {
                inRows = false;
                continue;
            }
            // Rows are written between bars so that void at either end stays visible: |  ####  |
            if (line.size() < 2 || line.front() != '|' || line.back() != '|') {
                *why = "a row must stand between bars: " + line;
                return false;
            }
            out->rows.push_back(line.substr(1, line.size() - 2));
            continue;
        }
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream words(line);
        std::string key;
        words >> key;
        if (key == "level") words >> out->level;
        else if (key == "title") { std::getline(words, out->title); if (!out->title.empty()) out->title.erase(0, 1); }
        else if (key == "seed") words >> out->seed;
        else if (key == "iterations") words >> out->iterations;
        else if (key == "walls") words >> out->walls;
        else if (key == "target") words >> out->target;
        else if (key == "most") words >> out->most;
        else if (key == "budget") words >> out->budget;
        else if (key == "map") words >> out->mapBudget;
        else if (key == "mirror") words >> out->mirror;
        else if (key == "prefer") words >> out->prefer;
        else if (key == "look") words >> out->look;
        else if (key == "rows") inRows = true;
        else {
            *why = "unknown line: " + line;
            return false;
        }
    }
    if (out->level < 0 || out->level >= LevelCount) {
        *why = "no level number";
        return false;
    }
    const LevelShape& s = LevelShapes[out->level];
    if (static_cast<int>(out->rows.size()) != s.rows) {
        *why = "the level has " + std::to_string(s.rows) + " rows";
        return false;
    }
    for (const std::string& r : out->rows)
        if (static_cast<int>(r.size()) != s.cols) {
            *why = "the level has " + std::to_string(s.cols) + " columns: " + r;
            return false;
        }
    return true;
}

bool rowsFitShape(int level, const std::vector<std::string>& rows, std::string* why)
{
    std::vector<const char*> text;
    // The pointers borrow the text of rows and are used only during the call below, while rows
    // stays unchanged.
    for (const std::string& row : rows)
        text.push_back(row.c_str());
    if (const char* fault = levelShapeFault(level, text.data(), static_cast<int>(text.size()))) {
        *why = fault;
        return false;
    }
    return true;
}

// Tests from cheap to costly: is it a board, is the exit still shut, can it be won, is it short
// enough. The first test that fails sets reason and returns; valid is set only after the last one.
DesignScore scoreRows(const LevelTemplate& t, const std::vector<std::string>& rows)
{
    DesignScore d;
    Board board;
    if (!boardFromRows(rows, &board)) {
        d.reason = "not a board";
        return d;
    }
    bool exitOpen = false;
    // Only the flag matters here; the pushes themselves are not used.
    pushesFrom(board, board.startX, board.startZ, &exitOpen);
    if (exitOpen) {
        d.reason = "the exit is open without a push";
        return d;
    }
    // A level small enough to map whole is scored on its map; a bigger one is solved for its length only.
    const LevelMap m = mapLevel(board, t.mapBudget);
    // An incomplete map says nothing about whether the level can be won, so its figures are
    // dropped and the solver decides within its own budget.
    if (m.complete) {
        if (!m.solvable) {
            d.reason = "cannot be won";
            return d;
        }
        d.pushes = m.pushes;
        d.mapped = true;
        d.positions = m.positions;
        d.dead = m.deadPositions;
        d.traps = m.traps;
        d.deepTraps = m.deepTraps;
        d.choices = m.choices;
        d.detours = m.detours;
        d.firstChoices = m.firstPushChoices;
    } else {
        SolveLimits limits;
        limits.maxStates = t.budget;
        const Solution s = solveLevel(board, limits);
        if (!s.solved) {
            // An exhausted search proves that there is no solution; otherwise it just ran into
            // maxStates.
            d.reason = s.exhausted ? "cannot be won" : "too big for the budget";
            return d;
        }
        d.pushes = s.pushes;
        d.positions = s.stored;
    }
    if (d.pushes > t.most) {
        d.reason = "too long";
        return d;
    }
    d.valid = true;
    // Length up to the wish, then what makes the length hard: lost positions a push away from the line
    // (worse when they do not look lost), real choices, pushes that lead away from the exit.
    d.score = 10.0 * std::min(d.pushes, t.target) + 0.5 * std::max(0, d.pushes - t.target);
    // The logarithm keeps big levels from drowning the rest: 1023 positions add 15 points, and
    // each doubling after that adds about 1.5. Adding one keeps it defined at zero.
    d.score += 1.5 * std::log2(1.0 + static_cast<double>(d.positions));
    if (d.mapped)
        d.score += 2.0 * d.traps + 4.0 * d.deepTraps + 2.0 * d.choices + 3.0 * d.detours;
    return d;
}

// Groups the free cells into units, fills them with the exact counts the level needs, then climbs
// by swapping the contents of two units. It relies on rows that readTemplate has checked against
// the shape. The result is the best filling met, with its score in best.
std::vector<std::string> designLevel(const LevelTemplate& t, DesignScore* best, bool verbose)
{
    const LevelShape& shape = LevelShapes[t.level];
    std::vector<FreeCell> free;
    int fixedStones = 0, fixedHoles = 0;
    for (int z = 0; z < shape.rows; ++z)
        for (int x = 0; x < shape.cols; ++x) {
            const char c = t.rows[z][x];
            if (isFree(c))
                free.push_back({x, z, c});
            fixedStones += c == 'o';
            fixedHoles += c == '_';
        }
    // Free cells change in units: a cell and its mirror image together, or a cell alone.
    auto mirrorOf = [&](const FreeCell& f) {
        switch (t.mirror) {
        case 'x': return FreeCell{shape.cols - 1 - f.x, f.z, f.kind};
        case 'z': return FreeCell{f.x, shape.rows - 1 - f.z, f.kind};
        case 'p': return FreeCell{shape.cols - 1 - f.x, shape.rows - 1 - f.z, f.kind};
        case 'd': return FreeCell{f.z, f.x, f.kind};
        case 'a': return FreeCell{shape.rows - 1 - f.z, shape.cols - 1 - f.x, f.kind};
        // Without a mirror a cell maps to itself, finds no partner among the later cells and
        // becomes a unit of its own.
        default: return f;
        }
    };
    std::vector<std::vector<FreeCell>> units;
    {
        std::vector<bool> used(free.size(), false);
        for (size_t i = 0; i < free.size(); ++i) {
            if (used[i])
                continue;
            used[i] = true;
            std::vector<FreeCell> unit = {free[i]};
            const FreeCell m = mirrorOf(free[i]);
            // Only later cells need a look, since earlier ones have had their own search. The
            // partner must be free and of the same kind, because allows is asked only about the
            // first cell of a unit; '!' skips the search and stays single.
            for (size_t j = i + 1; j < free.size() && free[i].kind != '!'; ++j)
                if (!used[j] && free[j].x == m.x && free[j].z == m.z && free[j].kind == free[i].kind) {
                    used[j] = true;
                    unit.push_back(free[j]);
                }
            units.push_back(unit);
        }
    }
    // Stones and holes written into the template count towards the shape's totals, but walls is
    // the number to add to those already drawn. With nothing left to place, place does nothing.
    const int stones = shape.stones - fixedStones, holes = shape.holes - fixedHoles, walls = t.walls;
    // Adding the level lets two levels with the same seed draw differently.
    Random random{t.seed * 0x2545F4914F6CDD1Dull + static_cast<uint64_t>(t.level)};

    // First filling: stones, holes and walls each onto free units that allow them, pairs first while the
    // count left is even enough, the rest floor.
    std::vector<std::string> rows = t.rows;
    for (const FreeCell& f : free)
        rows[f.z][f.x] = '.';
    // One cell speaks for the unit, which holds because fill always writes all its cells together.
    auto contentOf = [&](const std::vector<FreeCell>& u) { return rows[u[0].z][u[0].x]; };
    auto fill = [&](const std::vector<FreeCell>& u, char what) {
        for (const FreeCell& f : u)
            rows[f.z][f.x] = what;
    };
    auto place = [&](char what, int count) {
        while (count > 0) {
            // A unit is open while it is still floor, accepts the content and is no bigger than
            // the count left, so a pair never overshoots.
            std::vector<int> open;
            for (size_t i = 0; i < units.size(); ++i)
                if (contentOf(units[i]) == '.' && allows(units[i][0].kind, what) &&
                    static_cast<int>(units[i].size()) <= count)
                    open.push_back(static_cast<int>(i));
            // Happens for instance when one stone is left and only pairs are open. The program
            // ends here, as the counts could no longer come out exact.
            if (open.empty()) {
                std::fprintf(stderr, "ERROR: template of level %d has no room for its '%c'\n", t.level, what);
                std::exit(1);
            }
            // Singles are kept for odd remainders, so a pair is taken whenever one fits.
            std::vector<int> pairs;
            for (int i : open)
                if (units[i].size() == 2)
                    pairs.push_back(i);
            // Pairs alone are drawn from when the count is even. With 5 left and singles open too,
            // the draw covers everything open: a single leaves 4, and pairs go first from then on,
            // while a pair leaves 3 and the choice comes again.
            const std::vector<int>& from = (pairs.empty() || (count % 2 == 1 && pairs.size() < open.size()))
                                               ? open : pairs;
            const int pick = from[random.below(static_cast<int>(from.size()))];
            fill(units[pick], what);
            count -= static_cast<int>(units[pick].size());
        }
    };
    // Each call takes only units that are still floor, so stones choose first and walls get what
    // the others leave.
    place('o', stones);
    place('_', holes);
    place('#', walls);

    // Adds the looks to the score: t.look for each matching cell and 5 points off for each loose
    // wall. This applies to rejected boards too, so the climb can tell them apart.
    auto judge = [&]() {
        DesignScore d = scoreRows(t, rows);
        d.loose = looseWalls(rows, free);
        d.matching = matchingCells(rows, free, t.prefer);
        d.score += t.look * d.matching - 5.0 * d.loose;
        return d;
    };
    DesignScore current = judge();
    std::vector<std::string> bestRows = rows;
    *best = current;
    for (int i = 0; i < t.iterations && units.size() > 1; ++i) {
        // Swap the contents of two units of one size that each allow the other's: the counts stay exact.
        const std::vector<FreeCell>& a = units[random.below(static_cast<int>(units.size()))];
        const std::vector<FreeCell>& b = units[random.below(static_cast<int>(units.size()))];
        const char ca = contentOf(a), cb = contentOf(b);
        // Equal sizes keep the counts, and both kinds must accept the exchange. Drawing the same
        // unit twice gives equal contents and is skipped as well, though it still uses up an
        // iteration.
        if (a.size() != b.size() || ca == cb || !allows(a[0].kind, cb) || !allows(b[0].kind, ca))
            continue;
        fill(a, cb);
        fill(b, ca);
        DesignScore trial = judge();
        // Equal scores are accepted so that the climb can drift across a plateau; bestRows changes
        // only on a real gain and keeps the first filling that reached the top score.
        if (trial.score >= current.score) {
            current = trial;
            if (trial.score > best->score) {
                *best = trial;
                bestRows = rows;
                if (verbose)
                    std::fprintf(stderr, "  step %5d: score %.1f pushes %d traps %d deep %d\n", i, trial.score,
                                 trial.pushes, trial.traps, trial.deepTraps);
            }
        } else {
            fill(a, ca);
            fill(b, cb);
        }
    }
    return bestRows;
}

std::vector<std::string> refineLevel(const LevelTemplate& t, const RefineGoal& goal, int* pushes, int* traps,
                                     bool verbose)
{
    std::vector<std::string> rows = t.rows;
    // The cells a stone may leave or enter: floor and stones inside the edges, the start cell excepted.
    std::vector<std::pair<int, int>> cells;
    for (int z = 1; z + 1 < static_cast<int>(rows.size()); ++z)
        for (int x = 1; x + 1 < static_cast<int>(rows[z].size()); ++x)
            if (rows[z][x] == '.' || rows[z][x] == 'o')
                cells.push_back({x, z});
    struct Judged {
        bool solved = false;
        int pushes = 0, traps = 0, segments = 0;
        bool holds = false;
        double value = -1e9;
    };
    auto judge = [&]() {
        Judged j;
        Board board;
        if (!boardFromRows(rows, &board))
            return j;
        SolveLimits limits;
        limits.maxStates = t.budget;
        const Solution s = solveLevel(board, limits);
        if (!s.solved || s.pushes > goal.most)
            return j;
        j.solved = true;
        j.pushes = s.pushes;
        const TrapCount count = countTraps(board, s.moves);
        j.traps = count.traps;
        j.value = 10.0 * std::min(j.pushes, goal.target) + goal.trapWeight * std::min(j.traps, goal.traps) +
                  0.5 * std::max(0, j.pushes - goal.target) + 0.1 * j.traps;
        if (goal.decisions) {
            // Judged as the report judges a level: on its canonical line, with its deep traps.
            const CanonicalLine line = findCanonicalLine(board, t.budget);
            if (!line.found)
                return j;
            const SolutionShape shape = shapeOfSolution(board, line.moves);
            const DecisionMeasures m = measureDecisions(shape, deepTrapsAlong(board, line.moves, TrapJudgeBudget));
            j.segments = static_cast<int>(shape.segments.size());
            j.holds = decisionsHold(m, t.level);
            // Each bound missed costs by how far: a move per segment, a tenth of the pushes in slides, a stone
            // on a shared route or a tenth of the segments short of a deep trap as much as two pushes.
            j.value -= 20.0 * (std::max(0.0, m.movesPerSegment - MostMovesPerSegment) +
                               10.0 * std::max(0.0, m.slideShare - MostSlideShare) +
                               std::max(0, m.sharedRoute - MostStonesOnOneRoute) +
                               10.0 * std::max(0.0, leastDeepShare(t.level) - m.deepShare));
            j.value += 10.0 * std::min(j.segments, goal.segments);
        }
        return j;
    };
    Random random{goal.seed * 0x2545F4914F6CDD1Dull + static_cast<uint64_t>(t.level)};
    Judged current = judge();
    for (int i = 0; i < goal.iterations && !cells.empty(); ++i) {
        if (current.solved && current.pushes >= goal.target && current.traps >= goal.traps &&
            (!goal.decisions || (current.holds && current.segments >= goal.segments)))
            break;
        const std::pair<int, int> a = cells[random.below(static_cast<int>(cells.size()))];
        const std::pair<int, int> b = cells[random.below(static_cast<int>(cells.size()))];
        char& from = rows[a.second][a.first];
        char& to = rows[b.second][b.first];
        if (from != 'o' || to != '.')
            continue;
        from = '.';
        to = 'o';
        const Judged trial = judge();
        if (trial.solved && trial.value >= current.value) {
            if (verbose && trial.value > current.value)
                std::fprintf(stderr, "  step %4d: pushes %d traps %d segments %d%s\n", i, trial.pushes,
                             trial.traps, trial.segments, trial.holds ? " holds" : "");
            current = trial;
        } else {
            from = 'o';
            to = '.';
        }
    }
    *pushes = current.solved ? current.pushes : -1;
    *traps = current.traps;
    return rows;
}
