// The help's benchmark: for every level, the time and the arena's memory of a hint (findNextPush) and of a
// dead-board judgement (judgeBoard), in the game's own arena, over (a) every position along the stored
// fewest-push line and (b) every position one push off it; the median and the worst, on one core.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/help.h"
#include "game/levels.h"
#include "game/solver.h"

namespace {

// A lower-case letter in moves is a step of the ball, an upper-case one a push: "rrD" walks two
// cells towards higher x, then pushes towards higher z.
struct StoredSolution {
    int level;
    const char* moves;
};

// The table's order decides the order of the printed rows, whatever order the levels are given in
// on the command line.
const StoredSolution Solutions[] = {
#include "tests/level_solutions.inc"
};

// Held against the slowest single search of a level, not against its median.
constexpr double GoalSeconds = 0.5;
// A double, so that dividing a byte count by it keeps the fraction: HelpArenaBytes / MiB is 64.0.
constexpr double MiB = 1024.0 * 1024.0;

struct Position {
    int32_t grid[BoardSize * BoardSize];
    int ballX, ballZ;
};

// The positions of the stored line (its start and the board after each push, the ball where the push left
// it) and those one push off it (every other push open where the line pushes).
void positionsOf(const Board& level, const std::string& moves, std::vector<Position>* line,
                 std::vector<Position>* off)
{
    Position p;
    std::memcpy(p.grid, level.grid, sizeof p.grid);
    p.ballX = level.startX;
    p.ballZ = level.startZ;
    line->push_back(p);
    for (char m : moves) {
        const int dx = m == 'l' || m == 'L' ? -1 : m == 'r' || m == 'R' ? 1 : 0;
        const int dz = m == 'u' || m == 'U' ? -1 : m == 'd' || m == 'D' ? 1 : 0;
        // A step changes only the ball's cell and adds no position. It still has to be followed,
        // since the next push is recognised by the cell the ball stands on.
        if (m >= 'a' && m <= 'z') {
            p.ballX += dx;
            p.ballZ += dz;
            continue;
        }
        // Points into steps, which lives until the end of this letter's turn; the board is copied
        // out of it before then.
        const SolverStep* taken = nullptr;
        const std::vector<SolverStep> steps = successorsOf(level, p.grid, p.ballX, p.ballZ);
        for (const SolverStep& s : steps) {
            // The stored push must agree in both the ball's cell and the direction. With four
            // pushes open, one match goes on to the line and the other three go to off.
            if (s.push.x == p.ballX && s.push.z == p.ballZ && s.push.dx == dx && s.push.dz == dz) {
                taken = &s;
                continue;
            }
            Position q;
            std::memcpy(q.grid, s.grid, sizeof q.grid);
            q.ballX = s.ballX;
            q.ballZ = s.ballZ;
            off->push_back(q);
        }
        // Without a match there is no board to go on from, and every later letter would be read
        // against the wrong position, so the whole run ends here.
        if (taken == nullptr) {
            std::fprintf(stderr, "BENCH: level's stored line pushes where no push is open\n");
            std::exit(1);
        }
        std::memcpy(p.grid, taken->grid, sizeof p.grid);
        p.ballX = taken->ballX;
        p.ballZ = taken->ballZ;
        line->push_back(p);
    }
}

// One set of positions and one kind of search each. The figures only add up and are never reset,
// so every level needs new ones.
struct Figures {
    std::vector<double> seconds;
    uint64_t worstBytes = 0;
    int undecided = 0;
};

// Takes its own copy because sorting reorders it, while the caller's times stay in the order
// measured. An even count gives the upper of the two middle values: of four times, the third
// smallest.
double median(std::vector<double> v)
{
    // The set one push off the line is empty when no position of the line has a second push open.
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

// The hint's and the judgement's figures over the positions.
void measure(SolverArena* arena, const Board& level, const std::vector<Position>& positions, Figures* hint,
             Figures* judge)
{
    for (const Position& p : positions) {
        auto start = std::chrono::steady_clock::now();
        const NextPush next = findNextPush(arena, level, p.grid, p.ballX, p.ballZ, SolveLimits());
        hint->seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        hint->worstBytes = std::max(hint->worstBytes, next.bytes);
        hint->undecided += next.outlook == Outlook::Unknown;

        uint64_t bytes = 0;
        // The clock is read afresh, so that the hint's search and its bookkeeping don't count
        // towards the judgement.
        start = std::chrono::steady_clock::now();
        const Outlook o = judgeBoard(arena, level, p.grid, p.ballX, p.ballZ, SolveLimits(), &bytes);
        judge->seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        judge->worstBytes = std::max(judge->worstBytes, bytes);
        judge->undecided += o == Outlook::Unknown;
    }
}

// The first processor this process may run on, and from now on only that one.
int pinToOneCore()
{
    // Starts from the set the process is already allowed, since processor 0 may not be in it: with
    // 2 and 3 allowed, 2 is taken. The result is -1 if the set can't be read or narrowed.
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return -1;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) {
            CPU_ZERO(&set);
            CPU_SET(cpu, &set);
            return sched_setaffinity(0, sizeof set, &set) == 0 ? cpu : -1;
        }
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    // Without arguments every level starts as wanted; with arguments none does, and the loop below
    // turns on those named.
    std::vector<bool> wanted(LevelCount, argc <= 1);
    for (int i = 1; i < argc; ++i) {
        char* end = nullptr;
        const long n = std::strtol(argv[i], &end, 10);
        // Refuses text without digits, trailing characters as in "3x", and numbers out of range. A
        // number too large for long comes back from strtol as its largest value, so the upper
        // bound catches it too.
        if (end == argv[i] || *end != '\0' || n < 0 || n >= LevelCount) {
            std::fprintf(stderr, "usage: mirvalde-help-bench [level...]   (levels 0 to %d; all by default)\n",
                         LevelCount - 1);
            return 2;
        }
        wanted[static_cast<size_t>(n)] = true;
    }
    // Comes before the first timing, so that no search is moved between cores while it is
    // measured.
    const int cpu = pinToOneCore();
    // One arena serves every search of the run and is given back after the last level.
    SolverArena* arena = makeSolverArena(HelpArenaBytes);
    std::printf("Help searches in the game's arena of %.0f MiB, on processor %d alone; times in ms, over (a) "
                "the positions of the stored line and (b) those one push off it.\n\n",
                HelpArenaBytes / MiB, cpu);
    std::printf("| level | (a) | (b) | hint (a) median | hint (a) worst | hint (b) median | hint (b) worst | "
                "judge (a) median | judge (a) worst | judge (b) median | judge (b) worst | peak MiB | "
                "undecided |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    std::vector<std::string> outside;
    for (const StoredSolution& s : Solutions) {
        // The range is tested first because the level number then indexes wanted.
        if (s.level < 0 || s.level >= LevelCount || !wanted[static_cast<size_t>(s.level)])
            continue;
        const Board level = boardFromTable(s.level);
        std::vector<Position> line, off;
        positionsOf(level, s.moves, &line, &off);
        Figures hintLine, hintOff, judgeLine, judgeOff;
        measure(arena, level, line, &hintLine, &judgeLine);
        measure(arena, level, off, &hintOff, &judgeOff);
        const double worstSeconds = std::max({worst(hintLine.seconds), worst(hintOff.seconds),
                                              worst(judgeLine.seconds), worst(judgeOff.seconds)});
        const uint64_t peak = std::max({hintLine.worstBytes, hintOff.worstBytes, judgeLine.worstBytes,
                                        judgeOff.worstBytes});
        const int undecided = hintLine.undecided + hintOff.undecided + judgeLine.undecided + judgeOff.undecided;
        std::printf("| %d | %zu | %zu | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %d |\n",
                    s.level, line.size(), off.size(), 1e3 * median(hintLine.seconds),
                    1e3 * worst(hintLine.seconds), 1e3 * median(hintOff.seconds), 1e3 * worst(hintOff.seconds),
                    1e3 * median(judgeLine.seconds), 1e3 * worst(judgeLine.seconds),
                    1e3 * median(judgeOff.seconds), 1e3 * worst(judgeOff.seconds), peak / MiB, undecided);
        // Shows each finished row at once, even through a pipe, as the next level may take long.
        std::fflush(stdout);
        // One slow search, one peak above the arena's size or one undecided search is enough to
        // list the level. A worst time of 0.62 s is listed as 620 ms; exactly 0.5 s is not.
        if (worstSeconds > GoalSeconds || peak > HelpArenaBytes || undecided > 0) {
            char note[160];
            std::snprintf(note, sizeof note, "level %d: worst %.0f ms, peak %.1f MiB, %d undecided", s.level,
                          1e3 * worstSeconds, peak / MiB, undecided);
            outside.push_back(note);
        }
    }
    freeSolverArena(arena);
    std::printf("\nOutside %.1f s, %.0f MiB or undecided: %s\n", GoalSeconds, HelpArenaBytes / MiB,
                outside.empty() ? "none" : "");
    for (const std::string& note : outside)
        std::printf("- %s\n", note.c_str());
    return 0;
}
