// The level tool: proves the game's levels, prints the solver's table, writes the stored solutions.
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/levels.h"
#include "tools/levels/canonical.h"
#include "tools/levels/designer.h"
#include "tools/levels/measures.h"
#include "game/solver.h"

namespace {

// Goes to stderr, so a usage message does not mix with the rows and tables that the commands write
// to stdout. The commands that print it then return 2, while 1 is kept for a command that ran and
// failed.
void printUsage()
{
    std::fprintf(stderr,
                 "usage: mirvalde-levels solve [--bfs] [--budget N] [--moves] [level...]\n"
                 "       mirvalde-levels prove\n"
                 "       mirvalde-levels solutions      (the rows of tests/level_solutions.inc)\n"
                 "       mirvalde-levels report [--budget N] [level...]\n"
                 "                             (every measure of each level's canonical line, and the curve)\n"
                 "       mirvalde-levels design TEMPLATE [--seed S] [--iterations N] [--verbose]\n"
                 "       mirvalde-levels score TEMPLATE       (a drawing as it stands, with its solution)\n"
                 "       mirvalde-levels refine TEMPLATE [--target P] [--most P] [--traps T] [--trap-weight W]\n"
                 "                             [--seed S] [--iterations N] [--decisions] [--segments S] [--verbose]\n"
                 "                             (a drawing's stones moved until it wins in P pushes with T traps;\n"
                 "                             with --decisions also within the report's bounds, S segments)\n");
}

struct Counts {
    int stones = 0, holes = 0, exits = 0, voids = 0;
};

// One pass over the used part of the grid. Cells are stored column by column with a fixed stride
// of BoardSize, not b.rows, so the cell at x 2, z 3 sits at 2 * BoardSize + 3 whatever the board's
// size. Each comparison adds 0 or 1, and a cell of some other kind adds to none of the four
// counts.
Counts countCells(const Board& b)
{
    Counts n;
    for (int x = 0; x < b.cols; ++x)
        for (int z = 0; z < b.rows; ++z) {
            const int32_t code = b.grid[x * BoardSize + z];
            n.stones += code == Stone;
            n.holes += code == Hole;
            n.exits += code == Exit;
            n.voids += code == Void;
        }
    return n;
}

// The hardware threads this process may run on (its affinity mask, as taskset sets it).
int workerCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    // The mask is asked for first because a process held to 2 CPUs of a 16-CPU machine should run
    // 2 workers, not 16. The fallback below can itself answer 0 when the number is unknown, so it
    // is raised to 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(i) for every board on a fixed number of threads, the biggest boards first so that the longest
// searches start at once, and calls report(i, result) in the boards' own order, each as soon as it and every
// one before it are done. The boards are read before any thread starts.
template <typename Result, typename Work, typename Report>
void forEachBoard(const std::vector<Board>& boards, Work work, Report report)
{
    std::vector<size_t> order(boards.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Sorted by area, with equal areas left in their given order. Boards of 20, 48 and 30 cells
    // give the order 1, 2, 0. Only this list of indices is sorted: `boards`, `results` and
    // `finished` keep the caller's numbering, which is what work and report receive.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return boards[a].cols * boards[a].rows > boards[b].cols * boards[b].rows;
    });
    // Both lists get their full size before a thread starts, so they never reallocate while
    // workers run. A vector<bool> packs several flags into one word, so even writes to different
    // indices must not overlap; the lock below covers them.
    std::vector<Result> results(boards.size());
    std::vector<bool> finished(boards.size(), false);
    size_t reported = 0;
    // The next place in `order` to hand out. The atomic increment gives each worker a different
    // place, so no board is worked on twice, and a place past the end tells a worker to stop.
    std::atomic<size_t> next{0};
    std::mutex lock;
    auto worker = [&]() {
        for (size_t k = next++; k < order.size(); k = next++) {
            // The long part runs outside the lock, at the same time as other boards' work, so work
            // must only read what it shares with other calls.
            Result r = work(order[k]);
            // Held through the reports as well as the store. Reports therefore run one at a time,
            // and the callers' report functions can print and change their counters and lists
            // without a lock of their own. A slow report holds up other workers that want to hand
            // in a result.
            const std::lock_guard<std::mutex> hold(lock);
            results[order[k]] = std::move(r);
            finished[order[k]] = true;
            // Reports the unbroken run of finished boards from the first unreported one. If board
            // 1 ends first, nothing is reported, as board 0 is still open; when board 0 ends, its
            // worker reports 0 and then 1, and stops at 2 if that is not done. The last board to
            // finish always closes the final gap.
            for (; reported < boards.size() && finished[reported]; ++reported)
                report(reported, results[reported]);
        }
    };
    // Never more workers than boards, and at least one, so that an empty list still gives a valid
    // count. With 8 CPUs and 3 boards the count is 3: two threads are started and the calling
    // thread is the third worker.
    const size_t count = std::min(static_cast<size_t>(workerCount()), std::max<size_t>(boards.size(), 1));
    std::vector<std::thread> threads;
    for (size_t t = 1; t < count; ++t)
        threads.emplace_back(worker);
    worker();
    // The workers use this function's locals by reference, so every thread must have ended before
    // it returns. After the joins every board has been reported.
    for (std::thread& t : threads)
        t.join();
}

// Every number on the command line is read whole and held to its range: decimal digits only, no sign, nothing
// after them, from `least` to `most`. False for anything else, which the commands answer with the usage.
bool readWhole(const char* arg, uint64_t least, uint64_t most, uint64_t* out)
{
    // An empty text would pass the loop untouched and be read as 0. refineCommand relies on this
    // refusal, since it passes an empty text when an option has no value after it.
    if (arg[0] == '\0')
        return false;
    uint64_t value = 0;
    for (const char* c = arg; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9')
            return false;
        const uint64_t digit = static_cast<uint64_t>(*c - '0');
        // Tests the next step before taking it, so the multiplication cannot wrap, even with
        // `most` at UINT64_MAX. With `most` 255 and value 25, digit 5 passes as (255 - 5) / 10 is
        // 25, while digit 6 fails as (255 - 6) / 10 is 24. The first test keeps most - digit from
        // going below zero.
        if (digit > most || value > (most - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    if (value < least)
        return false;
    *out = value;
    return true;
}

// The type of the `out` pointer picks between the two overloads. The bounds are cast to unsigned,
// so `least` must not be negative. As `most` is itself an int, an accepted value fits the cast
// back, and *out is left alone on refusal.
bool readWhole(const char* arg, int least, int most, int* out)
{
    uint64_t value = 0;
    if (!readWhole(arg, static_cast<uint64_t>(least), static_cast<uint64_t>(most), &value))
        return false;
    *out = static_cast<int>(value);
    return true;
}

// A decimal fraction from 0 to `most`, written whole ("2", "0.5"); false for anything else.
bool readFraction(const char* arg, double most, double* out)
{
    // strtod would also take leading spaces, a sign, "inf" or "nan"; asking for a digit first
    // shuts these out. It also refuses an empty text and ".5", which must be written "0.5".
    if (arg[0] < '0' || arg[0] > '9')
        return false;
    char* end = nullptr;
    const double value = std::strtod(arg, &end);
    // `end` must have reached the end of the text, so "0.5x" is refused. The range test is written
    // as a negation so that a value that compares false with everything would be refused too.
    if (*end != '\0' || !(value >= 0.0 && value <= most))
        return false;
    *out = value;
    return true;
}

// The ranges of the options: a search's budget of positions, the designer's rounds, a refining goal's pushes,
// traps and segments, the weight of a trap.
constexpr uint64_t MostBudget = 1000000000;
constexpr int MostIterations = 10000000;
constexpr int MostGoal = 100000;
constexpr double MostTrapWeight = 1000.0;

// A level number of the game's table given on the command line, added to `levels`; false for anything else.
bool takeLevelNumber(const char* arg, std::vector<int>* levels)
{
    // LevelCount - 1 is the last index of the table, so an accepted number can index lists of
    // LevelCount entries directly, as reportCommand does. Numbers are kept in the order given.
    int level = 0;
    if (!readWhole(arg, 0, LevelCount - 1, &level))
        return false;
    levels->push_back(level);
    return true;
}

std::vector<int> allLevels()
{
    std::vector<int> levels;
    for (int level = 0; level < LevelCount; ++level)
        levels.push_back(level);
    return levels;
}

// The template named first on the command line, read into `t`: 0, or the exit status of a command that
// cannot go on (2 without a name, 1 for a file that is no template).
int openTemplate(int argc, char** argv, LevelTemplate* t)
{
    // Callers pass argc and argv already moved past the command word, so argv[0] here is the
    // template's path and a command's own options begin at argv[1].
    if (argc < 1) {
        printUsage();
        return 2;
    }
    std::string why;
    if (!readTemplate(argv[0], t, &why)) {
        std::fprintf(stderr, "TEMPLATE: %s\n", why.c_str());
        return 1;
    }
    return 0;
}

int solveCommand(int argc, char** argv, bool prove)
{
    SolveLimits limits;
    bool moves = false;
    std::vector<int> levels;
    // An option whose value is absent or out of range fails its own branch and falls through to
    // takeLevelNumber, which refuses it because it does not start with a digit. So "--budget 0"
    // ends in the usage, not in a search with some other budget.
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bfs") == 0)
            limits.bound = false;
        else if (std::strcmp(argv[i], "--moves") == 0)
            moves = true;
        else if (std::strcmp(argv[i], "--budget") == 0 && i + 1 < argc &&
                 readWhole(argv[i + 1], 1, MostBudget, &limits.maxStates))
            ++i;
        else if (takeLevelNumber(argv[i], &levels))
            continue;
        else {
            printUsage();
            return 2;
        }
    }
    if (levels.empty())
        levels = allLevels();

    std::printf("level  size   stones movable  holes live  exits void  pushes  moves  explored   stored\n");
    // Output to a pipe or file is held in a buffer. Flushing here and after each row lets a reader
    // follow a long run level by level.
    std::fflush(stdout);
    std::vector<Board> boards;
    for (int level : levels)
        boards.push_back(boardFromTable(level));
    int failures = 0;
    // The searches run on the workers; the second function prints under the lock in the order of
    // `levels`. Index i means the same level in `boards` and `levels`, so the two must be filled
    // in step.
    forEachBoard<Solution>(
        boards, [&](size_t i) { return solveLevel(boards[i], limits); },
        [&](size_t i, const Solution& s) {
            const int level = levels[i];
            const Board& board = boards[i];
            const LevelAnalysis a = analyzeLevel(board);
            const Counts n = countCells(board);
            std::printf("%5d  %2dx%-2d  %6d %7d  %5d %4d  %5d %4d  ", level, board.cols, board.rows, n.stones,
                        a.movableStones, n.holes, a.liveHoles, n.exits, n.voids);
            // An unsolved level shows "none" when the search was exhausted and "budget" otherwise.
            // Both count as failures below, so either makes the exit status 1.
            if (s.solved)
                std::printf("%6d  %5zu", s.pushes, s.moves.size());
            else
                std::printf("%6s  %5s", s.exhausted ? "none" : "budget", "-");
            std::printf("  %8llu %8llu\n", static_cast<unsigned long long>(s.explored),
                        static_cast<unsigned long long>(s.stored));
            if (moves && s.solved)
                std::printf("       %s\n", s.moves.c_str());
            if (!s.solved)
                ++failures;
            // A level whose exit is open from the start has no puzzle in it.
            if (prove && s.solved && s.pushes == 0) {
                std::printf("       level %d is won without a push\n", level);
                ++failures;
            }
            std::fflush(stdout);
        });
    return failures == 0 ? 0 : 1;
}

void printScore(const DesignScore& d)
{
    if (!d.valid) {
        std::printf("// not valid: %s\n", d.reason.c_str());
        return;
    }
    std::printf("// pushes %d, positions %llu (%llu lost), traps %d (%d deep), choices %d, detours %d, "
                "first pushes %d, loose walls %d, mirrored %d, score %.1f%s\n",
                d.pushes, static_cast<unsigned long long>(d.positions), static_cast<unsigned long long>(d.dead),
                d.traps, d.deepTraps, d.choices, d.detours, d.firstChoices, d.loose, d.matching, d.score,
                d.mapped ? "" : " (map too big: counts unknown)");
}

int designCommand(int argc, char** argv)
{
    LevelTemplate t;
    // The template is read before the options, because --seed and --iterations write straight into
    // `t` and must replace what the file gave.
    if (const int status = openTemplate(argc, argv, &t))
        return status;
    std::string why;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        if (std::strcmp(argv[i], "--seed") == 0 && value && readWhole(argv[i + 1], 0, UINT64_MAX, &t.seed))
            ++i;
        else if (std::strcmp(argv[i], "--iterations") == 0 && value &&
                 readWhole(argv[i + 1], 1, MostIterations, &t.iterations))
            ++i;
        else if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else {
            printUsage();
            return 2;
        }
    }
    DesignScore score;
    const std::vector<std::string> rows = designLevel(t, &score, verbose);
    // The heading and the score are printed as // lines and the rows as a braced list of strings,
    // so the whole output reads as C++ source.
    std::printf("// %d: %s (template seed %llu)\n", t.level, t.title.c_str(),
                static_cast<unsigned long long>(t.seed));
    printScore(score);
    // A misfit is only reported. The rows are still printed, and the exit status follows the
    // score's validity alone.
    if (!rowsFitShape(t.level, rows, &why))
        std::printf("// does not fit the level's shape: %s\n", why.c_str());
    std::printf("{{\n");
    for (const std::string& r : rows)
        std::printf("    \"%s\",\n", r.c_str());
    std::printf("}},\n");
    return score.valid ? 0 : 1;
}

// Every level's canonical line in the format of tests/level_solutions.inc.
int solutionsCommand()
{
    std::printf("// Stored solutions, one row per level: { level, \"moves\" },\n"
                "// Moves are played from the level's start as arrow presses: u d l r roll the ball one cell up (-z),\n"
                "// down (+z), left (-x) or right (+x); U D L R do the same but push the stone ahead. The last move\n"
                "// must roll onto an exit, and no earlier one may. Read by tests/model/replay_test.cpp.\n"
                "// Written by `mirvalde-levels solutions`: every level's canonical line, the fewest moves among its\n"
                "// fewest-push wins.\n");
    std::vector<Board> boards;
    for (int level = 0; level < LevelCount; ++level)
        boards.push_back(boardFromTable(level));
    int failures = 0;
    // The boards were built for levels 0, 1, 2 and so on, so the board index is also the level
    // number. The rows come out in level order whichever search ends first.
    forEachBoard<CanonicalLine>(
        boards, [&](size_t level) { return findCanonicalLine(boards[level]); },
        [&](size_t level, const CanonicalLine& s) {
            if (s.found) {
                std::printf("{ %2zu, \"%s\" },\n", level, s.moves.c_str());
                return;
            }
            // Sent to stderr so that the rows on stdout stay valid source. The unsolved level gets
            // no row, and the exit status becomes 1.
            std::fprintf(stderr, "SOLVER: level %zu is not solved within the budget\n", level);
            ++failures;
        });
    return failures == 0 ? 0 : 1;
}

// Scores a drawn level as it stands, whatever its counts, and prints its solution: for drawing by hand.
int scoreCommand(int argc, char** argv)
{
    if (argc > 1) {
        printUsage();
        return 2;
    }
    LevelTemplate t;
    if (const int status = openTemplate(argc, argv, &t))
        return status;
    std::string why;
    const DesignScore d = scoreRows(t, t.rows);
    printScore(d);
    if (!rowsFitShape(t.level, t.rows, &why))
        std::printf("// does not fit the level's shape: %s\n", why.c_str());
    Board board;
    // The board is built only for a valid drawing, and `board` may be used only once boardFromRows
    // has succeeded.
    if (d.valid && boardFromRows(t.rows, &board)) {
        // The report's measures, on the drawing's canonical line.
        const CanonicalLine line = findCanonicalLine(board);
        if (line.found) {
            // All the measures below follow this one line of moves, so they describe the same
            // solution. A "+" after the traps means that some pushes could not be judged within
            // the budget, so the count is a lower bound.
            const TrapCount traps = countTraps(board, line.moves);
            const SearchCount search = countSearch(board);
            std::printf("// %s\n", line.moves.c_str());
            std::printf("// fewest pushes %d, moves %zu, traps %d%s (%d at once), search %llu%s\n", line.pushes,
                        line.moves.size(), traps.traps, traps.unknown > 0 ? "+" : "", traps.atOnce,
                        static_cast<unsigned long long>(search.expanded), search.reached ? "" : "+");
            const SolutionShape shape = shapeOfSolution(board, line.moves);
            // deepTrapsAlong's flags are looked up by push number, at the first push of each
            // segment. With a segment of 3 pushes and then one of 1, flags 0 and 3 are read; if
            // only flag 0 is set, the deep share is 1 of 2, or 50 %.
            const DecisionMeasures m = measureDecisions(shape, deepTrapsAlong(board, line.moves, TrapJudgeBudget));
            std::printf("// segments %zu, moves per segment %.1f, slides %.0f %%, shared route %d, deep trap %.0f %%: "
                        "%s\n",
                        shape.segments.size(), m.movesPerSegment, 100.0 * m.slideShare, m.sharedRoute,
                        100.0 * m.deepShare, decisionsHold(m, t.level) ? "holds" : "outside the bounds");
        }
    }
    return d.valid ? 0 : 1;
}

// Refines a drawn level by moving its stones, and prints the rows it ends with.
int refineCommand(int argc, char** argv)
{
    LevelTemplate t;
    if (const int status = openTemplate(argc, argv, &t))
        return status;
    std::string why;
    RefineGoal goal;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const bool value = i + 1 < argc;
        // An empty text stands for an absent value. Both number readers refuse it, so a trailing
        // "--target" ends in the usage without a separate test in each branch. The goal's fields
        // keep their defaults until an option is read whole.
        const char* next = value ? argv[i + 1] : "";
        if (std::strcmp(argv[i], "--target") == 0 && readWhole(next, 0, MostGoal, &goal.target))
            ++i;
        else if (std::strcmp(argv[i], "--most") == 0 && readWhole(next, 0, MostGoal, &goal.most))
            ++i;
        else if (std::strcmp(argv[i], "--traps") == 0 && readWhole(next, 0, MostGoal, &goal.traps))
            ++i;
        else if (std::strcmp(argv[i], "--trap-weight") == 0 && readFraction(next, MostTrapWeight, &goal.trapWeight))
            ++i;
        else if (std::strcmp(argv[i], "--seed") == 0 && readWhole(next, 0, UINT64_MAX, &goal.seed))
            ++i;
        else if (std::strcmp(argv[i], "--iterations") == 0 && readWhole(next, 1, MostIterations, &goal.iterations))
            ++i;
        else if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else if (std::strcmp(argv[i], "--decisions") == 0)
            goal.decisions = true;
        else if (std::strcmp(argv[i], "--segments") == 0 && readWhole(next, 0, MostGoal, &goal.segments))
            ++i;
        else {
            printUsage();
            return 2;
        }
    }
    // The -1 stands for no known count of fewest pushes, and a value still below 0 after the
    // refining gives exit status 1.
    int pushes = -1, traps = 0;
    const std::vector<std::string> rows = refineLevel(t, goal, &pushes, &traps, verbose);
    std::printf("// %d: %s (refined, seed %llu): fewest pushes %d, traps %d\n", t.level, t.title.c_str(),
                static_cast<unsigned long long>(goal.seed), pushes, traps);
    if (!rowsFitShape(t.level, rows, &why))
        std::printf("// does not fit the level's shape: %s\n", why.c_str());
    std::printf("{{\n");
    for (const std::string& r : rows)
        std::printf("    \"%s\",\n", r.c_str());
    std::printf("}},\n");
    return pushes >= 0 ? 0 : 1;
}

// The middle of a list of numbers: the mean of the two middle ones when the count is even.
double medianOf(std::vector<double> values)
{
    // Sorts its own copy, so the caller's list keeps its level order. The list must not be empty,
    // as the even case reads the element before the middle. For 3, 9, 4, 8 the sorted middle pair
    // is 4 and 8, giving 6.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The level curve judged by segments, search counts and fewest pushes, for the levels measured (each -1 where
// a level was not measured or not solved): the beach's rise, each world's sawtooth, the finales and the
// bands' floors. Prints one line per check; returns how many fail.
int printCurve(const std::vector<int>& segments, const std::vector<long long>& search,
               const std::vector<int>& pushes, const std::vector<double>& deep)
{
    // Only `segments` is tested, which is enough because reportCommand fills all four lists for a
    // level together. The lists are indexed by level number and must reach level 33.
    auto measured = [&](int from, int to) {
        for (int level = from; level <= to; ++level)
            if (segments[level] < 0)
                return false;
        return true;
    };
    int failures = 0;
    // Counts a failure as a side effect of giving the word to print, so it must be called exactly
    // once per check. Several calls may stand in one printf, since the order in which they add up
    // does not matter.
    auto verdict = [&](bool ok) {
        failures += !ok;
        return ok ? "holds" : "FAILS";
    };
    if (measured(4, 7)) {
        // Rising without a dip: no level has fewer segments than the one before it.
        bool rises = true;
        for (int level = 5; level <= 7; ++level)
            rises &= segments[level] >= segments[level - 1];
        std::printf("beach: segments from level 4 on %d %d %d %d, no dip: %s\n", segments[4], segments[5],
                    segments[6], segments[7], verdict(rises));
    }
    // A world opens under its median and has its peak among its last three, not tied with an earlier level.
    auto sawtooth = [&](const char* what, const std::vector<double>& value, int first, int last) {
        const double median = medianOf(std::vector<double>(value.begin() + first, value.begin() + last + 1));
        int most = first;
        // The strict comparison keeps the earliest of equal levels. In levels 8 to 15 the peak
        // must lie in 13 to 15; if levels 10 and 14 share the highest value, `most` stays at 10
        // and the check fails.
        for (int level = first; level <= last; ++level)
            if (value[level] > value[most])
                most = level;
        std::printf("world %d to %d by %s: the first %.0f against a median of %.1f: %s; the most, %.0f, in level "
                    "%d: %s\n",
                    first, last, what, value[first], median, verdict(value[first] < median), value[most], most,
                    verdict(most >= last - 2));
    };
    const std::vector<double> bySegments(segments.begin(), segments.end()), bySearch(search.begin(), search.end());
    for (int first = 8; first <= 24; first += 8) {
        if (!measured(first, first + 7))
            continue;
        sawtooth("segments", bySegments, first, first + 7);
        sawtooth("search", bySearch, first, first + 7);
    }
    // The end iterators stop before level 32, so the finales are compared with levels 8 to 31 and
    // not with themselves. Both comparisons are strict: a finale that only ties the highest
    // earlier value fails. The tiny allowance on the deep share keeps rounding from failing a
    // share of exactly 0.6.
    if (measured(8, 33)) {
        const int most = *std::max_element(segments.begin() + 8, segments.begin() + 32);
        const long long hardest = *std::max_element(search.begin() + 8, search.begin() + 32);
        for (int level = 32; level <= 33; ++level)
            std::printf("finale %d: %d segments against at most %d in levels 8 to 31: %s; search %lld against at "
                        "most %lld: %s; deep traps %.0f %%: %s; %d fewest pushes, at least 45: %s\n",
                        level, segments[level], most, verdict(segments[level] > most), search[level], hardest,
                        verdict(search[level] > hardest), 100.0 * deep[level], verdict(deep[level] >= 0.6 - 1e-9),
                        pushes[level], verdict(pushes[level] >= 45));
    }
    // Each band is a range of levels with both ends included, then the lowest median and the
    // lowest single value allowed for its fewest pushes. The last band takes in levels 32 and 33,
    // which the sawtooth checks leave out. A band with an unmeasured level is skipped, not failed.
    struct Band {
        const char* name;
        int from, to, median, least;
    } const bands[] = {{"warehouse", 8, 15, 18, 12}, {"temple", 16, 23, 28, 18}, {"Egypt", 24, 33, 38, 25}};
    for (const Band& band : bands) {
        if (!measured(band.from, band.to))
            continue;
        const std::vector<double> p(pushes.begin() + band.from, pushes.begin() + band.to + 1);
        const double median = medianOf(p);
        const double least = *std::min_element(p.begin(), p.end());
        std::printf("%s %d to %d: fewest pushes median %.1f (at least %d): %s; least %.0f (at least %d): %s\n",
                    band.name, band.from, band.to, median, band.median, verdict(median >= band.median), least,
                    band.least, verdict(least >= band.least));
    }
    return failures;
}

// For every level, all on its canonical line: its fewest pushes and moves, the traps along it, the search
// count, and the measures of its decisions by segments; then the curve.
int reportCommand(int argc, char** argv)
{
    // This budget goes to the two trap measures only; the canonical line and the search count are
    // found without it.
    uint64_t budget = TrapJudgeBudget;
    std::vector<int> levels;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--budget") == 0 && i + 1 < argc && readWhole(argv[i + 1], 1, MostBudget, &budget))
            ++i;
        else if (takeLevelNumber(argv[i], &levels))
            continue;
        else {
            printUsage();
            return 2;
        }
    }
    if (levels.empty())
        levels = allLevels();
    std::vector<Board> boards;
    for (int level : levels)
        boards.push_back(boardFromTable(level));
    // Everything costly for one level, worked out by a worker before the lock is taken. Without a
    // canonical line the other members stay at their defaults and must not be read as measures.
    struct Report {
        CanonicalLine line;
        SearchCount search;
        TrapCount traps;
        SolutionShape shape;
        std::vector<bool> deep;
    };
    std::printf("| level | name | size | stones | holes | pushes | moves | traps | at once | search "
                "| segments | moves per segment | slides | shared route | deep trap | holds |\n"
                "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::fflush(stdout);
    int failures = 0;
    // Indexed by level number, not by place in `levels`. For "report 12 5" the rows print 12
    // first, while the values land in entries 12 and 5 and the rest stay at -1, so printCurve
    // skips the groups that are not fully measured.
    std::vector<int> segments(LevelCount, -1), pushes(LevelCount, -1);
    std::vector<long long> search(LevelCount, -1);
    std::vector<double> deep(LevelCount, -1);
    std::vector<int> failing;
    forEachBoard<Report>(
        boards,
        [&](size_t i) {
            Report r;
            r.line = findCanonicalLine(boards[i]);
            if (r.line.found) {
                r.search = countSearch(boards[i]);
                r.traps = countTraps(boards[i], r.line.moves, budget);
                r.shape = shapeOfSolution(boards[i], r.line.moves);
                r.deep = deepTrapsAlong(boards[i], r.line.moves, budget);
            }
            return r;
        },
        [&](size_t i, const Report& r) {
            const Board& b = boards[i];
            const Counts n = countCells(b);
            const int level = levels[i];
            std::printf("| %d | %s | %dx%d | %d | %d | ", level, levelName(level), b.cols, b.rows, n.stones, n.holes);
            // The row is filled up with dashes to keep the table's sixteen columns. Returning here
            // leaves the level at -1 in all four lists, which takes its groups out of the curve.
            if (!r.line.found) {
                std::printf("none | - | - | - | - | - | - | - | - | - | - |\n");
                ++failures;
                std::fflush(stdout);
                return;
            }
            const DecisionMeasures m = measureDecisions(r.shape, r.deep);
            // The given first levels teach the moves; the measures bind from level 5 on.
            const bool bound = level >= 5;
            const bool holds = decisionsHold(m, level);
            if (bound && !holds)
                failing.push_back(level);
            segments[level] = static_cast<int>(r.shape.segments.size());
            pushes[level] = r.line.pushes;
            // Made signed so that -1 can mark a level without a count.
            search[level] = static_cast<long long>(r.search.expanded);
            deep[level] = m.deepShare;
            std::printf("%d | %zu | %d%s | %d | %llu%s | %zu | %.1f | %.0f %% | %d | %.0f %% | %s |\n", r.line.pushes,
                        r.line.moves.size(), r.traps.traps, r.traps.unknown > 0 ? "+" : "", r.traps.atOnce,
                        static_cast<unsigned long long>(r.search.expanded), r.search.reached ? "" : "+",
                        r.shape.segments.size(), m.movesPerSegment, 100.0 * m.slideShare, m.sharedRoute,
                        100.0 * m.deepShare, !bound ? "-" : holds ? "yes" : "no");
            if (r.traps.unknown > 0)
                std::printf("level %d: %d pushes not judged within the budget\n", level, r.traps.unknown);
            std::fflush(stdout);
        });
    // The limits are printed from the same constants and function that decisionsHold uses, so the
    // text follows them when they change. leastDeepShare steps at level 8, so asking for 8 and 5
    // gives both sides: 60 % and 33 %.
    std::printf("\nbounds from level 5 on: at most %.0f moves per segment, at most %.0f %% of pushes in slides of "
                "%d or more, no sub-route of 2 or more segments made by more than %d stones, at least %.0f %% of "
                "segments beside a deep trap (%.0f %% in levels 5 to 7)\n",
                MostMovesPerSegment, 100.0 * MostSlideShare, SlideLength, MostStonesOnOneRoute,
                100.0 * leastDeepShare(8), 100.0 * leastDeepShare(5));
    std::printf("levels outside the bounds:");
    for (int level : failing)
        std::printf(" %d", level);
    std::printf("%s\n", failing.empty() ? " none" : "");
    // The curve's verdicts and the levels outside the bounds are for reading only. The exit status
    // is 1 just when some level has no canonical line.
    printCurve(segments, search, pushes, deep);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        printUsage();
        return 2;
    }
    const std::string command = argv[1];
    if (command == "solve")
        return solveCommand(argc - 2, argv + 2, false);
    if (command == "prove")
        return solveCommand(argc - 2, argv + 2, true);
    // This command takes no arguments, so with an extra one the test fails, no later command
    // matches, and the usage is printed with status 2.
    if (command == "solutions" && argc == 2)
        return solutionsCommand();
    if (command == "report")
        return reportCommand(argc - 2, argv + 2);
    if (command == "score")
        return scoreCommand(argc - 2, argv + 2);
    if (command == "refine")
        return refineCommand(argc - 2, argv + 2);
    if (command == "design")
        return designCommand(argc - 2, argv + 2);
    printUsage();
    return 2;
}
