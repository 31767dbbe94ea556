// The level tool: proves the game's levels, prints the solver's table, writes the stored solutions.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/levels.h"
#include "tools/levels/designer.h"
#include "tools/levels/solver.h"

namespace {

void printUsage()
{
    std::fprintf(stderr,
                 "usage: mirvalde-levels solve [--bfs] [--budget N] [--moves] [level...]\n"
                 "       mirvalde-levels prove\n"
                 "       mirvalde-levels solutions      (the rows of tests/level_solutions.inc)\n"
                 "       mirvalde-levels design TEMPLATE [--seed S] [--iterations N] [--verbose]\n"
                 "       mirvalde-levels score TEMPLATE       (a drawing as it stands, with its solution)\n");
}

struct Counts {
    int stones = 0, holes = 0, exits = 0, voids = 0;
};

Counts countCells(const SolverBoard& b)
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

int solveCommand(int argc, char** argv, bool prove)
{
    SolveLimits limits;
    bool moves = false;
    std::vector<int> levels;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bfs") == 0)
            limits.bound = false;
        else if (std::strcmp(argv[i], "--moves") == 0)
            moves = true;
        else if (std::strcmp(argv[i], "--budget") == 0 && i + 1 < argc)
            limits.maxStates = std::strtoull(argv[++i], nullptr, 10);
        else if (argv[i][0] >= '0' && argv[i][0] <= '9' && std::atoi(argv[i]) < LevelCount)
            levels.push_back(std::atoi(argv[i]));
        else {
            printUsage();
            return 2;
        }
    }
    if (levels.empty())
        for (int level = 0; level < LevelCount; ++level)
            levels.push_back(level);

    std::printf("level  size   stones movable  holes live  exits void  pushes  moves  explored   stored\n");
    int failures = 0;
    for (int level : levels) {
        const SolverBoard board = boardFromTable(level);
        const LevelAnalysis a = analyzeLevel(board);
        const Counts n = countCells(board);
        const Solution s = solveLevel(board, limits);
        std::printf("%5d  %2dx%-2d  %6d %7d  %5d %4d  %5d %4d  ", level, board.cols, board.rows, n.stones,
                    a.movableStones, n.holes, a.liveHoles, n.exits, n.voids);
        if (s.solved)
            std::printf("%6d  %5zu", s.pushes, s.moves.size());
        else
            std::printf("%6s  %5s", s.exhausted ? "none" : "budget", "-");
        std::printf("  %8llu %8llu\n", static_cast<unsigned long long>(s.explored),
                    static_cast<unsigned long long>(s.stored));
        if (moves && s.solved)
            std::printf("       %s\n", s.moves.c_str());
        std::fflush(stdout);
        if (!s.solved)
            ++failures;
        // A level whose exit is open from the start has no puzzle in it.
        if (prove && s.solved && s.pushes == 0) {
            std::printf("       level %d is won without a push\n", level);
            ++failures;
        }
    }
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
    if (argc < 1) {
        printUsage();
        return 2;
    }
    LevelTemplate t;
    std::string why;
    if (!readTemplate(argv[0], &t, &why)) {
        std::fprintf(stderr, "TEMPLATE: %s\n", why.c_str());
        return 1;
    }
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            t.seed = std::strtoull(argv[++i], nullptr, 10);
        else if (std::strcmp(argv[i], "--iterations") == 0 && i + 1 < argc)
            t.iterations = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--verbose") == 0)
            verbose = true;
        else {
            printUsage();
            return 2;
        }
    }
    DesignScore score;
    const std::vector<std::string> rows = designLevel(t, &score, verbose);
    std::printf("// %d: %s (template seed %llu)\n", t.level, t.title.c_str(),
                static_cast<unsigned long long>(t.seed));
    printScore(score);
    if (!rowsFitShape(t.level, rows, &why))
        std::printf("// does not fit the level's shape: %s\n", why.c_str());
    std::printf("{{\n");
    for (const std::string& r : rows)
        std::printf("    \"%s\",\n", r.c_str());
    std::printf("}},\n");
    return score.valid ? 0 : 1;
}

// Every level's fewest-push solution in the format of tests/level_solutions.inc.
int solutionsCommand()
{
    std::printf("// Stored solutions, one row per level: { level, \"moves\" },\n"
                "// Moves are played from the level's start as arrow presses: u d l r roll the ball one cell up (-z),\n"
                "// down (+z), left (-x) or right (+x); U D L R do the same but push the stone ahead. The last move\n"
                "// must roll onto an exit, and no earlier one may. Read by tests/replay_test.cpp.\n"
                "// Written by `mirvalde-levels solutions`: the solver's fewest pushes for every level.\n");
    for (int level = 0; level < LevelCount; ++level) {
        const Solution s = solveLevel(boardFromTable(level));
        if (!s.solved) {
            std::fprintf(stderr, "SOLVER: level %d is not solved within the budget\n", level);
            return 1;
        }
        std::printf("{ %2d, \"%s\" },\n", level, s.moves.c_str());
    }
    return 0;
}

// Scores a drawn level as it stands, whatever its counts, and prints its solution: for drawing by hand.
int scoreCommand(int argc, char** argv)
{
    if (argc < 1) {
        printUsage();
        return 2;
    }
    LevelTemplate t;
    std::string why;
    if (!readTemplate(argv[0], &t, &why)) {
        std::fprintf(stderr, "TEMPLATE: %s\n", why.c_str());
        return 1;
    }
    const DesignScore d = scoreRows(t, t.rows);
    printScore(d);
    if (!rowsFitShape(t.level, t.rows, &why))
        std::printf("// does not fit the level's shape: %s\n", why.c_str());
    SolverBoard board;
    if (d.valid && boardFromRows(t.rows, &board)) {
        SolveLimits limits;
        limits.maxStates = t.budget;
        std::printf("// %s\n", solveLevel(board, limits).moves.c_str());
    }
    return d.valid ? 0 : 1;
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
    if (command == "solutions")
        return solutionsCommand();
    if (command == "score")
        return scoreCommand(argc - 2, argv + 2);
    if (command == "design")
        return designCommand(argc - 2, argv + 2);
    printUsage();
    return 2;
}
