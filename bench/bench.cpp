// Benchmark: every screen's frame time against the bare loop on the same window, the start-up phases
// against a bare program's window and context, peak memory, allocations in the frame loop; with --count
// every screen's counts, which repeat exactly on any machine: fragments, vertices and draw calls per frame
// from the renderer, and instructions per frame under callgrind, the game's own code among them; and beside
// each screen its floor, the least that a picture covering the same pixels can cost: the bare loop, one
// textured, lit layer over the pixels the screen's scene covers, and the backdrop over the rest.
//
//   cd build && xvfb-run -a -s "-screen 0 1024x768x24" ./mirvalde-bench [--frames N] [--runs R] [--levels]
//   cd build && xvfb-run -a -s "-screen 0 1024x768x24" ./mirvalde-bench --count [--frames N] [--size WxH]...
//   cd build && xvfb-run -a -s "-screen 0 1024x768x24" ./mirvalde-bench --count --no-instructions
//
// (--no-instructions: the renderer's counts alone, in seconds, without the minutes under callgrind.)
//
// It runs from the build folder, where Data/ lies. Frames are drawn as the game's loop draws them (events
// taken, the frame, the swap) with vsync off; the frame clock is the benchmark's own, advanced by a 60 Hz
// step per frame, so every run sees the same animation. Each screen is timed against the bare loop in short
// alternating blocks of N frames, R blocks of each, and its figure is the median of the per-block ratios:
// a change in the machine's load touches both halves of a block alike.
#include <GL/gl.h>
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench/allocations.h"
#include "bench/counters.h"
#include "bench/phases.h"
#include "game/levels.h"
#include "game/state.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "render/backdrop.h"
#include "render/board.h"
#include "render/light.h"
#include "render/textures.h"
#include "screens/dispatcher.h"
#include "screens/play.h"
#include "shell/mainloop.h"
#include "shell/window.h"
#include "tools/stage/stage.h"

extern char** environ;

// Named, so that the instruction counts can tell the benchmark's own functions from the game's.
namespace bench {

// ---------------------------------------------------------------------------------------------------
// Time

double nowMs()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// The game's clock reads a counter of microseconds that only the benchmark moves.
int64_t benchMicros = 0;
bool clockRunning = true;
constexpr int64_t FrameStepMicros = 16667;

bool benchFrequency(int64_t* ticksPerSecond)
{
    *ticksPerSecond = 1000000;
    return true;
}
int64_t benchCounter() { return benchMicros; }
uint32_t benchTimer() { return static_cast<uint32_t>(benchMicros / 1000); }
const ClockSource BenchClock = {benchFrequency, benchCounter, benchTimer};

// ---------------------------------------------------------------------------------------------------
// Frames

void takeEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

void gameFrame()
{
    takeEvents();
    if (clockRunning)
        benchMicros += FrameStepMicros;
    drawFrame();
    swapGameWindow();
}

void bareFrame()
{
    takeEvents();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swapGameWindow();
}

// The floor's frames: what any picture of the window must cost at least. The backdrop alone over the whole
// window, and one textured, lit, depth-tested layer over it (the board's floor texture on one quad), each
// between the bare loop's clear and swap.
void backdropFrame()
{
    takeEvents();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    drawBackdrop();
    swapGameWindow();
}

void layerFrame()
{
    takeEvents();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glBindTexture(GL_TEXTURE_2D, textures[TexFloor]);
    // At depth 10 the projection shows less than 10 units each way at every window shape counted.
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 0.0f, 1.0f);
    const float corners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (const auto& c : corners) {
        glTexCoord2f(0.5f + 0.5f * c[0], 0.5f + 0.5f * c[1]);
        glVertex3f(20.0f * c[0], 20.0f * c[1], -10.0f);
    }
    glEnd();
    swapGameWindow();
}

// One key held for one frame and let go for the next, as a quick press.
void press(int key)
{
    game.keys[key] = true;
    gameFrame();
    game.keys[key] = false;
    gameFrame();
}

// ---------------------------------------------------------------------------------------------------
// Screens: each setup leaves the state showing its screen, reached through the game's own code.

constexpr int LargestLevel = 32;   // 23 x 18 cells
constexpr int LastLevel = LevelCount - 1;

void freshState(const ScreenStage& stage)
{
    clockRunning = true;
    stageScreen(stage);
}

ScreenStage levelStage(Screen screen, int level)
{
    ScreenStage stage;
    stage.screen = screen;
    stage.level = level;
    return stage;
}

void setUpTitleTurning()
{
    freshState(ScreenStage{});
    game.keys[VkRight] = true;  // held: a new quarter turn starts as soon as one ends
}

// The page opened from the carousel with SPACE, through the title's own code.
void setUpPage(int entry)
{
    ScreenStage stage;
    stage.entry = entry;
    freshState(stage);
    press(VkSpace);
}

void setUpHelpPage() { setUpPage(0); }
void setUpPasswordPage() { setUpPage(2); }

void startLevel(int level)
{
    freshState(levelStage(Screen::Playing, level));
}

// A move halfway through, held there by stopping the clock: every frame draws a rolling ball.
void setUpGameMoving()
{
    startLevel(LargestLevel);
    const int arrows[] = {VkUp, VkDown, VkLeft, VkRight};
    for (int key : arrows) {
        game.keys[key] = true;
        gameFrame();
        game.keys[key] = false;
        if (game.moving)
            break;
    }
    benchMicros += 100000;
    gameFrame();
    clockRunning = false;
}

void setUpGamePaused()
{
    startLevel(LargestLevel);
    press(VkSpace);
}

// The intro of the last level, whose load on entry walks the whole table.
void setUpIntro()
{
    freshState(levelStage(Screen::Intro, LastLevel));
}

void setUpFinale()
{
    freshState(levelStage(Screen::Final, LastLevel));
}

struct Screen {
    const char* name;
    void (*setUp)();
    bool gameView;   // the board: held to its own target, not the other screens'
};

const Screen Screens[] = {
    {"title carousel, turning",     setUpTitleTurning, false},
    {"help page",                   setUpHelpPage,     false},
    {"password page",               setUpPasswordPage, false},
    {"game view, level 32, moving", setUpGameMoving,   true},
    {"game view, level 32, paused", setUpGamePaused,   true},
    {"level intro (level 33)",      setUpIntro,        false},
    {"final screen",                setUpFinale,       false},
};
constexpr int ScreenCount = sizeof(Screens) / sizeof(Screens[0]);

// ---------------------------------------------------------------------------------------------------
// Measuring

struct Settings {
    int frames = 10;     // frames in one timed block
    int runs = 41;       // blocks of each kind per screen
    int startups = 5;
    int playFrames = 1000;
    bool levels = false;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Milliseconds per frame over one block of frames, finished on the renderer.
double timeBlock(void (*frame)(), int frames)
{
    const double start = nowMs();
    for (int i = 0; i < frames; ++i)
        frame();
    glFinish();
    return (nowMs() - start) / frames;
}

struct Timing {
    double bare;     // ms per bare frame, median of its blocks
    double screen;   // ms per frame of the screen, median of its blocks
    double ratio;    // median of the per-block ratios screen / bare
};

// The screen as the state shows it, against the bare loop on the same window, in alternating blocks; the
// order within a block alternates too, so that neither kind always follows the other. The first frames
// are a warm-up and not timed. The allocations of the screen's frames are added to *allocations when given.
Timing timeAgainstBare(const Settings& s, AllocationCount* allocations)
{
    for (int i = 0; i < 10; ++i) {
        bareFrame();
        gameFrame();
    }
    glFinish();
    std::vector<double> bare, screen, ratio;
    for (int block = 0; block < s.runs; ++block) {
        double bareMs = 0.0, screenMs = 0.0;
        for (int half = 0; half < 2; ++half) {
            if ((half == 0) == (block % 2 == 0)) {
                bareMs = timeBlock(bareFrame, s.frames);
                continue;
            }
            startCountingAllocations();
            screenMs = timeBlock(gameFrame, s.frames);
            const AllocationCount got = stopCountingAllocations();
            if (allocations) {
                allocations->game += got.game;
                allocations->libraries += got.libraries;
            }
        }
        bare.push_back(bareMs);
        screen.push_back(screenMs);
        ratio.push_back(screenMs / bareMs);
    }
    return {median(bare), median(screen), median(ratio)};
}

// ---------------------------------------------------------------------------------------------------
// Play: the largest level's stored solution replayed through the game's own frames, each frame timed

struct StoredSolution {
    int level;
    const char* moves;
};

const StoredSolution StoredSolutions[] = {
#include "tests/level_solutions.inc"
};

const char* storedMoves(int level)
{
    for (const StoredSolution& solution : StoredSolutions)
        if (solution.level == level)
            return solution.moves;
    return "";
}

int keyOfMove(char move)
{
    switch (move | 0x20) {  // lower case: a push is pressed like a roll
    case 'u': return VkUp;
    case 'd': return VkDown;
    case 'l': return VkLeft;
    case 'r': return VkRight;
    default: return -1;
    }
}

// What happened in a frame, for the slow ones.
enum PlayEvent : unsigned {
    MoveStarted = 1,
    PushStarted = 2,
    StoneLanded = 4,      // the push ended: the stone stands on its new cell, or fills a hole
    AfterLanding = 8,     // the first frame that draws the board as the landing left it
    AfterPushStart = 16,  // the first frame that draws the board without the lifted stone
};

struct PlayFrame {
    double ms;
    unsigned events;
};

struct PlayResult {
    int frames = 0, moves = 0, pushes = 0, restarts = 0;
    double median = 0.0, worst = 0.0;
    int slow = 0;   // frames slower than 3 x the median
    PlayFrame slowest[5] = {};
    int slowestAt[5] = {};
};

// The solution's moves as held arrow keys, one move after the other with no idle frame between; the
// winning move is left out (its applause holds the game on purpose), and the level starts again instead.
PlayResult timePlay(const Settings& s, AllocationCount* allocations)
{
    const char* moves = storedMoves(LargestLevel);
    const size_t lastMove = std::strlen(moves) - 1;
    std::vector<PlayFrame> frames(static_cast<size_t>(s.playFrames));
    PlayResult r;
    startLevel(LargestLevel);
    for (int i = 0; i < 10; ++i)
        gameFrame();  // warm-up, standing still
    glFinish();

    size_t next = 0;
    int held = -1;
    unsigned carried = 0;   // events that show in the next frame
    for (PlayFrame& frame : frames) {
        if (!game.moving) {
            if (held >= 0)
                game.keys[held] = false;
            if (next >= lastMove) {
                startLevel(LargestLevel);
                next = 0;
                ++r.restarts;
            }
            held = keyOfMove(moves[next++]);
            game.keys[held] = true;
        }
        const bool wasMoving = game.moving, wasPushing = game.pushing;
        startCountingAllocations();
        const double start = nowMs();
        gameFrame();
        glFinish();
        frame.ms = nowMs() - start;
        const AllocationCount got = stopCountingAllocations();
        allocations->game += got.game;
        allocations->libraries += got.libraries;

        frame.events = carried;
        carried = 0;
        if (!wasMoving && game.moving) {
            frame.events |= MoveStarted;
            ++r.moves;
            if (game.pushing) {
                frame.events |= PushStarted;
                carried |= AfterPushStart;
                ++r.pushes;
            }
        }
        if (wasMoving && wasPushing && !game.moving) {
            frame.events |= StoneLanded;
            carried |= AfterLanding;
        }
    }
    game.keys[held] = false;

    std::vector<double> times;
    for (const PlayFrame& frame : frames)
        times.push_back(frame.ms);
    r.frames = s.playFrames;
    r.median = median(times);
    for (int i = 0; i < r.frames; ++i) {
        const PlayFrame& frame = frames[static_cast<size_t>(i)];
        r.worst = std::max(r.worst, frame.ms);
        r.slow += frame.ms > 3.0 * r.median;
        // Kept in order, slowest first.
        for (int k = 0; k < 5; ++k) {
            if (frame.ms > r.slowest[k].ms) {
                for (int m = 4; m > k; --m) {
                    r.slowest[m] = r.slowest[m - 1];
                    r.slowestAt[m] = r.slowestAt[m - 1];
                }
                r.slowest[k] = frame;
                r.slowestAt[k] = i;
                break;
            }
        }
    }
    return r;
}

std::string describeEvents(unsigned events)
{
    struct Name {
        unsigned event;
        const char* name;
    };
    const Name names[] = {{MoveStarted, "move starts"}, {PushStarted, "push starts"},
                          {StoneLanded, "stone lands"}, {AfterLanding, "first frame after a landing"},
                          {AfterPushStart, "first frame after a push start"}};
    std::string text;
    for (const Name& n : names)
        if (events & n.event)
            text += (text.empty() ? "" : ", ") + std::string(n.name);
    return text.empty() ? "a move running" : text;
}

void printPlay(const PlayResult& r, int width, int height)
{
    std::printf("\nplay at %d x %d: level 32's stored solution, %d frames (%d moves, %d pushes, %d restarts)\n", width,
                height, r.frames, r.moves, r.pushes, r.restarts);
    std::printf("  median frame %.3f ms, worst %.3f ms (%.2f x the median); frames over 3 x the median: %d\n",
                r.median, r.worst, r.worst / r.median, r.slow);
    for (int k = 0; k < 5; ++k)
        std::printf("    frame %4d  %7.3f ms  %5.2f x  %s\n", r.slowestAt[k], r.slowest[k].ms,
                    r.slowest[k].ms / r.median, describeEvents(r.slowest[k].events).c_str());
}

// ---------------------------------------------------------------------------------------------------
// Paced play: the game's own loop on the real clock, level 32's stored solution pressed key by key from
// SDL's timer thread, and the CPU it costs with all of the process's threads counted

int pacedSwaps = 0;   // swaps of the game's window, counted by the wrapper below

struct PacedKeys {
    const char* moves;
    size_t next;
    bool down;   // the next tick lets the key go
};

// Every 100 ms a key goes down or comes up: a move of 200 ms each, as quick as a player would press.
Uint32 pressNextMove(Uint32 interval, void* param)
{
    PacedKeys* keys = static_cast<PacedKeys*>(param);
    const int key = keyOfMove(keys->moves[keys->next]);
    SDL_Event event = {};
    event.type = keys->down ? SDL_KEYUP : SDL_KEYDOWN;
    event.key.type = event.type;
    event.key.state = keys->down ? SDL_RELEASED : SDL_PRESSED;
    event.key.keysym.sym = key == VkUp ? SDLK_UP : key == VkDown ? SDLK_DOWN : key == VkLeft ? SDLK_LEFT : SDLK_RIGHT;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
    SDL_PushEvent(&event);
    if (keys->down && keys->moves[++keys->next] == '\0')
        keys->next = 0;
    keys->down = !keys->down;
    return interval;
}

Uint32 pressEscape(Uint32, void*)
{
    SDL_Event event = {};
    event.type = SDL_KEYDOWN;
    event.key.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
    return 0;
}

double processCpuSeconds()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct PacedPlay {
    double seconds, cpuSeconds;
    int frames;
};

// The game's loop for `ms` on level 32, its keys pressed as it runs; ESC ends it. Its allocations are added
// to *allocations.
PacedPlay runPacedPlay(Uint32 ms, AllocationCount* allocations)
{
    PacedKeys keys = {storedMoves(LargestLevel), 0, false};
    startLevel(LargestLevel);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    pacedSwaps = 0;
    const SDL_TimerID presser = SDL_AddTimer(100, pressNextMove, &keys);
    SDL_AddTimer(ms, pressEscape, nullptr);
    const double start = nowMs(), cpuStart = processCpuSeconds();
    startCountingAllocations();
    runMainLoop();
    const AllocationCount got = stopCountingAllocations();
    allocations->game += got.game;
    allocations->libraries += got.libraries;
    PacedPlay play = {(nowMs() - start) / 1000.0, processCpuSeconds() - cpuStart, pacedSwaps};
    if (pacedSwaps == 0) {
        std::fprintf(stderr, "mirvalde-bench: the game's loop swapped no frame through the benchmark's wrapper of "
                     "swapGameWindow (bench/CMakeLists.txt wraps it by its mangled name, from another file)\n");
        std::exit(1);
    }
    SDL_RemoveTimer(presser);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (bool& down : game.keys)
        down = false;
    return play;
}

// On the game's own window settings (vsync asked for) and the real clock.
PacedPlay measurePacedPlay(AllocationCount* allocations)
{
    SDL_GL_SetSwapInterval(1);
    setClockSource(nullptr);
    clockInit();
    runPacedPlay(500, allocations);   // the renderer's shaders compiled first
    return runPacedPlay(3000, allocations);
}

void printPacedPlay(const PacedPlay& p, int width, int height)
{
    std::printf("\none second of play on level 32 at %d x %d through the game's loop, frames paced: %.1f frames, "
                "%.2f s of CPU, all threads (%.0f %% of one core; measured over %.1f s)\n",
                width, height, p.frames / p.seconds, p.cpuSeconds / p.seconds, 100.0 * p.cpuSeconds / p.seconds,
                p.seconds);
}

// This process's own peak of resident memory, in kB: VmHWM from /proc. (getrusage's ru_maxrss is no use
// here: it survives exec, so a child started by a larger parent reports the parent's peak.) 0 when unknown.
long peakResidentKb()
{
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return 0;
    long kb = 0;
    char line[256];
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    std::fclose(f);
    return kb;
}

bool parseSize(const char* text, int* width, int* height)
{
    return std::sscanf(text, "%dx%d", width, height) == 2 && *width > 0 && *height > 0;
}

struct SizeResult {
    int width, height;
    Timing screens[ScreenCount];
    PlayResult play;
    PacedPlay paced;
};

// The game's window, its setup passing through every loader's timer. The linker wraps by mangled name and
// only between files, so a renamed or moved loader would silently go untimed: that ends the run instead.
bool createTimedWindow(const char* title, int width, int height)
{
    startupPhases = {};
    if (!createGameWindow(title, width, height, 16, false))
        return false;
    const char* missing = "";
    if (!allStartupPhasesTimed(&missing)) {
        std::fprintf(stderr, "mirvalde-bench: the scene setup did not pass through the benchmark's wrapper of %s "
                     "(bench/CMakeLists.txt wraps it by its mangled name, from another file)\n", missing);
        std::exit(1);
    }
    return true;
}

bool openBenchWindow(int width, int height)
{
    if (!createTimedWindow("Mirvalde benchmark", width, height))
        return false;
    SDL_GL_SetSwapInterval(0);
    return true;
}

bool measureSize(int width, int height, const Settings& s, SizeResult* out, AllocationCount* allocations)
{
    setClockSource(&BenchClock);
    benchMicros = 0;
    clockInit();
    if (!openBenchWindow(width, height))
        return false;
    std::printf("\n%s, %s; each screen against the bare loop in %d alternating blocks of %d frames\n",
                reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
                SDL_GL_GetSwapInterval() == 0 ? "vsync off" : "vsync on", s.runs, s.frames);
    out->width = width;
    out->height = height;
    for (int i = 0; i < ScreenCount; ++i) {
        Screens[i].setUp();
        out->screens[i] = timeAgainstBare(s, allocations);
    }
    out->play = timePlay(s, allocations);

    if (s.levels) {
        std::printf("  every level at %d x %d, still:       ms/frame   x bare loop\n", width, height);
        for (int level = 0; level < LevelCount; ++level) {
            startLevel(level);
            const Timing t = timeAgainstBare(s, allocations);
            std::printf("    level %2d (%2u x %2u)            %8.3f   %5.2f\n", level, game.cols, game.rows, t.screen,
                        t.ratio);
        }
    }
    out->paced = measurePacedPlay(allocations);
    killGameWindow();
    setClockSource(nullptr);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Start-up and memory, each in a fresh process of this program

struct ChildResult {
    double windowAndContext = 0, textures = 0, font = 0, blockLists = 0, firstLevel = 0, firstFrame = 0;
    double total = 0;   // from the window's creation to the first frame on screen
    long residentKb = 0;
};

std::string ownPath()
{
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "";
    path[n] = '\0';
    return path;
}

// Runs this program with the arguments and returns what it printed on its standard output.
bool runChild(const std::vector<std::string>& args, std::string* output)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string self = ownPath();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(self.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return false;
    }
    char buffer[512];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output->append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool parseChild(const std::string& text, ChildResult* r)
{
    return std::sscanf(text.c_str(), "wc=%lf textures=%lf font=%lf lists=%lf level=%lf frame=%lf total=%lf rss=%ld",
                       &r->windowAndContext, &r->textures, &r->font, &r->blockLists, &r->firstLevel,
                       &r->firstFrame, &r->total, &r->residentKb) == 8 &&
           r->residentKb > 0;
}

void printChild(const ChildResult& r)
{
    std::printf("wc=%.3f textures=%.3f font=%.3f lists=%.3f level=%.3f frame=%.3f total=%.3f rss=%ld\n",
                r.windowAndContext, r.textures, r.font, r.blockLists, r.firstLevel, r.firstFrame, r.total,
                r.residentKb);
}

// The floor for start-up: a program that makes the same kind of window and context and nothing else,
// then runs the bare loop, which gives the floor for memory.
int runBareChild(int width, int height, int frames)
{
    ChildResult r;
    const double start = nowMs();
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland,KMSDRM");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_Window* window = SDL_CreateWindow("bare", 0, 0, width, height,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window)
        return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context || SDL_GL_MakeCurrent(window, context) != 0)
        return 1;
    SDL_GL_SetSwapInterval(0);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    r.windowAndContext = nowMs() - start;
    glViewport(0, 0, width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    glFinish();
    r.total = nowMs() - start;
    r.firstFrame = r.total - r.windowAndContext;
    for (int i = 0; i < frames; ++i) {
        takeEvents();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
    }
    glFinish();
    r.residentKb = peakResidentKb();
    printChild(r);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The game from the answer to the question to its first frame, then every screen, for its peak memory.
int runGameChild(int width, int height, int frames)
{
    clockInit();
    openSound();
    ChildResult r;
    const double start = nowMs();
    if (!createTimedWindow("Mirvalde", width, height))
        return 1;
    const double created = nowMs();
    drawFrame();
    swapGameWindow();
    glFinish();
    r.total = nowMs() - start;
    r.windowAndContext = (created - start) - startupPhases.startScene;
    r.textures = startupPhases.textures;
    r.font = startupPhases.font;
    r.blockLists = startupPhases.blockLists;
    r.firstLevel = startupPhases.firstLevel;
    r.firstFrame = r.total - (created - start);

    SDL_GL_SetSwapInterval(0);
    setClockSource(&BenchClock);
    clockInit();
    for (const Screen& screen : Screens) {
        screen.setUp();
        for (int i = 0; i < frames; ++i)
            gameFrame();
    }
    glFinish();
    r.residentKb = peakResidentKb();
    printChild(r);
    killGameWindow();
    closeSound();
    SDL_Quit();
    return 0;
}

// The median of each phase on its own, and the highest peak of memory.
ChildResult summarize(const std::vector<ChildResult>& runs)
{
    auto medianOf = [&runs](double ChildResult::*field) {
        std::vector<double> v;
        for (const ChildResult& r : runs)
            v.push_back(r.*field);
        return median(v);
    };
    ChildResult m;
    m.windowAndContext = medianOf(&ChildResult::windowAndContext);
    m.textures = medianOf(&ChildResult::textures);
    m.font = medianOf(&ChildResult::font);
    m.blockLists = medianOf(&ChildResult::blockLists);
    m.firstLevel = medianOf(&ChildResult::firstLevel);
    m.firstFrame = medianOf(&ChildResult::firstFrame);
    m.total = medianOf(&ChildResult::total);
    for (const ChildResult& r : runs)
        m.residentKb = std::max(m.residentKb, r.residentKb);
    return m;
}

bool measureStartups(const Settings& s, int width, int height, ChildResult* bare, ChildResult* game)
{
    std::vector<ChildResult> bares, games;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // As many frames of each screen as it draws in the timed blocks, at most the 100 it always ran.
    const std::string frames = std::to_string(std::max(std::min(s.frames * s.runs, 100), 30));
    for (int i = 0; i < s.startups; ++i) {
        // Taken in turns, so a change in the machine's load touches both alike.
        for (const char* kind : {"bare", "game"}) {
            std::string out;
            ChildResult r;
            if (!runChild({"--child", kind, size, frames}, &out) || !parseChild(out, &r)) {
                std::fprintf(stderr, "mirvalde-bench: the %s start-up run failed\n", kind);
                return false;
            }
            (std::strcmp(kind, "bare") == 0 ? bares : games).push_back(r);
        }
    }
    *bare = summarize(bares);
    *game = summarize(games);
    return true;
}

// ---------------------------------------------------------------------------------------------------
// Counts: fragments, vertices and draw calls from the renderer, instructions under callgrind

constexpr int WarmUpFrames = 20;  // llvmpipe compiles its shaders for a new state on first use; a turn of
                                  // the carousel takes 18 frames

struct ScreenCounts {
    FrameCounts frame;
    long covered;          // pixels that the screen's scene covers in front of the backdrop
    double instructions;   // per frame, all of the process
    double own;            // per frame, the game's own code
};

// The floor's frames, counted under callgrind at every size, in this order.
struct FloorPiece {
    const char* name;
    void (*frame)();
};
const FloorPiece FloorPieces[] = {
    {"bare loop",            bareFrame},
    {"backdrop alone",       backdropFrame},
    {"one textured layer",   layerFrame},
};
constexpr int FloorPieceCount = sizeof(FloorPieces) / sizeof(FloorPieces[0]);

struct SizeCounts {
    int width, height;
    ScreenCounts screens[ScreenCount];
    double floorFrames[FloorPieceCount];   // instructions per frame of each floor piece
};

// The pixels that one frame of the state's screen covers with its scene: those with a depth. The backdrop,
// drawn behind everything else, writes none, and neither does what is drawn without the depth test (text,
// the exit sign), which lies over those layers and covers nothing.
long coveredPixels(int width, int height)
{
    takeEvents();
    benchMicros += FrameStepMicros;
    drawFrame();
    glFinish();
    std::vector<GLuint> depth(static_cast<size_t>(width) * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, depth.data());
    swapGameWindow();
    long covered = 0;
    for (GLuint d : depth)
        covered += d != 0xFFFFFFFFu;   // the cleared depth, 1
    return covered;
}

void warmUp()
{
    for (int i = 0; i < WarmUpFrames; ++i)
        gameFrame();
}

bool countScreens(int width, int height, SizeCounts* out)
{
    setClockSource(&BenchClock);
    benchMicros = 0;
    clockInit();
    if (!openBenchWindow(width, height))
        return false;
    const char* why = "";
    if (!openCounters(&why)) {
        std::fprintf(stderr, "mirvalde-bench: no frame counts: %s\n", why);
        killGameWindow();
        return false;
    }
    out->width = width;
    out->height = height;
    for (int i = 0; i < ScreenCount; ++i) {
        Screens[i].setUp();
        warmUp();
        out->screens[i].frame = countFrame(gameFrame);
        out->screens[i].covered = coveredPixels(width, height);
    }
    killGameWindow();
    setClockSource(nullptr);
    return true;
}

// The game's own code on its own, once per call: the rules of a running move and the largest level load.
struct OwnPiece {
    const char* name;
    void (*setUp)();
    void (*step)();
};

void stepRules() { updateGame(); }
void stepLoad() { loadLevel(); }
void setUpLoadLast() { startLevel(LastLevel); }

const OwnPiece OwnPieces[] = {
    {"rules, level 32, moving", setUpGameMoving, stepRules},
    {"loadLevel of level 33",   setUpLoadLast,   stepLoad},
};
constexpr int OwnPieceCount = sizeof(OwnPieces) / sizeof(OwnPieces[0]);

// Under valgrind: every screen's frames at every size, then the pieces, each instrumented on its own after
// its warm-up and dumped in this order.
int runCountedFrames(int frames, const std::vector<std::pair<int, int>>& sizes)
{
    setClockSource(&BenchClock);
    clockInit();
    for (size_t k = 0; k < sizes.size(); ++k) {
        if (!openBenchWindow(sizes[k].first, sizes[k].second))
            return 1;
        for (const Screen& screen : Screens) {
            screen.setUp();
            warmUp();
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
            for (int i = 0; i < frames; ++i)
                gameFrame();
            CALLGRIND_DUMP_STATS_AT(screen.name);
            CALLGRIND_STOP_INSTRUMENTATION;
        }
        for (const FloorPiece& piece : FloorPieces) {
            for (int i = 0; i < WarmUpFrames; ++i)
                piece.frame();
            CALLGRIND_START_INSTRUMENTATION;
            CALLGRIND_ZERO_STATS;
            for (int i = 0; i < frames; ++i)
                piece.frame();
            CALLGRIND_DUMP_STATS_AT(piece.name);
            CALLGRIND_STOP_INSTRUMENTATION;
        }
        if (k == 0) {
            for (const OwnPiece& piece : OwnPieces) {
                piece.setUp();
                piece.step();  // the first call may still set things up inside the libraries
                CALLGRIND_START_INSTRUMENTATION;
                CALLGRIND_ZERO_STATS;
                for (int i = 0; i < frames; ++i)
                    piece.step();
                CALLGRIND_DUMP_STATS_AT(piece.name);
                CALLGRIND_STOP_INSTRUMENTATION;
            }
        }
        killGameWindow();
    }
    return 0;
}

// The benchmark's own functions that run inside a counted frame: the allocator and GL hooks in front of the
// libraries, and the loop around the game's frame. Everything else of this executable is the game's code.
bool isBenchCode(const std::string& function)
{
    const char* const prefixes[] = {"bench::", "allocationCounter::", "drawCounter::", "__wrap_", "operator new",
                                    "operator delete"};
    for (const char* prefix : prefixes)
        if (function.compare(0, std::strlen(prefix), prefix) == 0)
            return true;
    const char* const hooks[] = {"malloc", "calloc", "realloc", "memalign", "aligned_alloc", "posix_memalign",
                                 "free", "glBegin", "glNewList", "glEndList", "glCallList", "glCallLists"};
    for (const char* hook : hooks)
        if (function == hook)
            return true;
    return false;
}

struct DumpSums {
    long long all = 0;   // every instruction of the process
    long long own = 0;   // those of the game's functions in this executable
};

// Reads callgrind's own output file. Object and function names come as "(id) name" the first time and
// "(id)" after; a cost line is "position count" and belongs to the current object and function, except the
// line after "calls=", which is the called function's cost and not the caller's own.
bool sumDump(const std::string& dump, const std::string& binary, DumpSums* sums)
{
    FILE* f = std::fopen(dump.c_str(), "r");
    if (!f)
        return false;
    std::map<std::string, std::string> objects, functions;
    auto named = [](std::map<std::string, std::string>& names, const std::string& value) {
        const size_t close = value.find(')');
        if (value.empty() || value[0] != '(' || close == std::string::npos)
            return value;
        const std::string id = value.substr(0, close + 1);
        if (close + 1 < value.size())
            names[id] = value.substr(value.find_first_not_of(' ', close + 1));
        return names[id];
    };
    std::map<std::string, bool> objectIsOurs;
    auto ours = [&](const std::string& object) {
        auto found = objectIsOurs.find(object);
        if (found != objectIsOurs.end())
            return found->second;
        std::error_code ec;
        const bool same = std::filesystem::equivalent(object, binary, ec);
        objectIsOurs[object] = same && !ec;
        return same && !ec;
    };
    std::string object, function;
    bool skipNext = false, sawTotal = false;
    char buffer[8192];
    while (std::fgets(buffer, sizeof buffer, f)) {
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        if (line.compare(0, 3, "ob=") == 0) {
            object = named(objects, line.substr(3));
        } else if (line.compare(0, 4, "cob=") == 0) {
            named(objects, line.substr(4));
        } else if (line.compare(0, 3, "fn=") == 0) {
            function = named(functions, line.substr(3));
        } else if (line.compare(0, 4, "cfn=") == 0) {
            named(functions, line.substr(4));
        } else if (line.compare(0, 6, "calls=") == 0) {
            skipNext = true;
        } else if (line.compare(0, 7, "totals:") == 0 || line.compare(0, 8, "summary:") == 0) {
            sums->all = std::atoll(line.c_str() + line.find(':') + 1);
            sawTotal = true;
        } else if (!line.empty() && (std::isdigit(static_cast<unsigned char>(line[0])) || line[0] == '+' ||
                                     line[0] == '-' || line[0] == '*')) {
            if (skipNext) {
                skipNext = false;
                continue;
            }
            long long count = 0;
            const size_t space = line.find(' ');
            if (space != std::string::npos)
                count = std::atoll(line.c_str() + space + 1);
            if (count > 0 && ours(object) && !isBenchCode(function))
                sums->own += count;
        }
    }
    std::fclose(f);
    return sawTotal;
}

// Runs this program again under callgrind with the renderer on one thread; each dump's figures per frame go
// into the sizes' screens in the order the child dumped them, then into *pieces.
bool countInstructions(int frames, std::vector<SizeCounts>* sizes, DumpSums pieces[OwnPieceCount])
{
    char folder[] = "/tmp/mirvalde-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        std::fprintf(stderr, "mirvalde-bench: no temporary folder\n");
        return false;
    }
    const std::string out = std::string(folder) + "/cg.out";
    const std::string self = ownPath();
    // llvmpipe rasterizing on the calling thread: the counts repeat exactly from run to run.
    setenv("LP_NUM_THREADS", "0", 1);
    const std::string frameText = std::to_string(frames);
    std::vector<std::string> args = {"valgrind", "--tool=callgrind", "--instr-atstart=no",
                                     "--callgrind-out-file=" + out, self, "--count", "--frames", frameText};
    for (const SizeCounts& size : *sizes) {
        args.push_back("--size");
        args.push_back(std::to_string(size.width) + "x" + std::to_string(size.height));
    }
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (std::string(folder) + "/valgrind.log").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "valgrind", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "mirvalde-bench: the run under valgrind failed (is valgrind installed? see %s/valgrind.log)\n",
                     folder);
        return false;
    }
    int index = 1;
    long long ownInFrames = 0;
    auto read = [&](DumpSums* sums) {
        const std::string dump = out + "." + std::to_string(index++);
        if (sumDump(dump, self, sums))
            return true;
        std::fprintf(stderr, "mirvalde-bench: cannot read callgrind's %s\n", dump.c_str());
        return false;
    };
    for (size_t k = 0; k < sizes->size(); ++k) {
        for (ScreenCounts& screen : (*sizes)[k].screens) {
            DumpSums sums;
            if (!read(&sums))
                return false;
            screen.instructions = static_cast<double>(sums.all) / frames;
            screen.own = static_cast<double>(sums.own) / frames;
            ownInFrames += sums.own;
        }
        for (double& floorFrame : (*sizes)[k].floorFrames) {
            DumpSums sums;
            if (!read(&sums))
                return false;
            floorFrame = static_cast<double>(sums.all) / frames;
        }
        for (int p = 0; k == 0 && p < OwnPieceCount; ++p)
            if (!read(&pieces[p]))
                return false;
    }
    if (ownInFrames == 0) {
        std::fprintf(stderr, "mirvalde-bench: found none of the game's own code of %s in callgrind's counts (see %s)\n",
                     self.c_str(), folder);
        return false;
    }
    std::filesystem::remove_all(folder);
    return true;
}

int runCount(int frames, const std::vector<std::pair<int, int>>& sizes, bool withInstructions)
{
    if (RUNNING_ON_VALGRIND)
        return runCountedFrames(frames, sizes);

    std::vector<SizeCounts> counts(sizes.size());
    std::string renderer;
    for (size_t k = 0; k < sizes.size(); ++k) {
        if (!countScreens(sizes[k].first, sizes[k].second, &counts[k])) {
            std::fprintf(stderr, "mirvalde-bench: no window of %d x %d (run from the build folder, with a display)\n",
                         sizes[k].first, sizes[k].second);
            return 1;
        }
    }
    DumpSums pieces[OwnPieceCount];
    if (withInstructions && !countInstructions(frames, &counts, pieces))
        return 1;

    std::printf("Counts per frame of the game's loop (events, the frame, the swap). Fragments and vertices from\n"
                "the renderer's pipeline statistics; instructions under callgrind with llvmpipe on one thread\n"
                "(LP_NUM_THREADS=0), after %d frames of warm-up, mean of %d frames.\n",
                WarmUpFrames, frames);
    for (const SizeCounts& size : counts) {
        const double pixels = static_cast<double>(size.width) * size.height;
        // The floor of a screen: the bare loop, one textured layer over the pixels its scene covers, and
        // the backdrop over the rest, at the costs per pixel of the floor's frames at this size.
        const double bare = size.floorFrames[0];
        const double backdropPixel = (size.floorFrames[1] - bare) / pixels;
        const double layerPixel = (size.floorFrames[2] - bare) / pixels;
        std::printf("\n%d x %d %-23s fragments/px  passed/px  vertices  draw calls  covered px", size.width,
                    size.height, "");
        std::printf(withInstructions ? "  instructions  game's own     floor  x floor\n" : "\n");
        for (int i = 0; i < ScreenCount; ++i) {
            const ScreenCounts& c = size.screens[i];
            std::printf("  %-30s %10.2f %10.2f %9llu %11llu %11ld", Screens[i].name,
                        static_cast<double>(c.frame.fragments) / pixels, static_cast<double>(c.frame.passed) / pixels,
                        static_cast<unsigned long long>(c.frame.vertices),
                        static_cast<unsigned long long>(c.frame.draws), c.covered);
            const double floor = bare + layerPixel * c.covered + backdropPixel * (pixels - c.covered);
            if (withInstructions)
                std::printf(" %11.1f M %11.0f %7.1f M %8.2f\n", c.instructions / 1e6, c.own, floor / 1e6,
                            c.instructions / floor);
            else
                std::printf("\n");
        }
        if (withInstructions)
            std::printf("  floor's frames: bare loop %.2f M, backdrop alone %.2f M, one textured layer %.2f M: "
                        "%.1f instructions a backdrop pixel, %.1f a textured one\n",
                        bare / 1e6, size.floorFrames[1] / 1e6, size.floorFrames[2] / 1e6, backdropPixel, layerPixel);
    }
    if (!withInstructions)
        return 0;
    std::printf("\ninstructions per call                 game's own   with libraries\n");
    for (int p = 0; p < OwnPieceCount; ++p)
        std::printf("  %-30s %12lld %16lld\n", OwnPieces[p].name, pieces[p].own / frames, pieces[p].all / frames);
    return 0;
}

// ---------------------------------------------------------------------------------------------------

void printTable(const SizeResult& r)
{
    std::printf("\n%d x %d                      ms/frame   bare loop   x bare loop\n", r.width, r.height);
    for (int i = 0; i < ScreenCount; ++i)
        std::printf("  %-30s %8.3f   %9.3f   %5.2f\n", Screens[i].name, r.screens[i].screen, r.screens[i].bare,
                    r.screens[i].ratio);
}

// The worst of the game view's screens and the worst of the others, as ratios to the bare loop.
void worstRatios(const SizeResult& r, double* gameView, double* other)
{
    *gameView = 0.0;
    *other = 0.0;
    for (int i = 0; i < ScreenCount; ++i) {
        double& worst = Screens[i].gameView ? *gameView : *other;
        worst = std::max(worst, r.screens[i].ratio);
    }
}

int usage()
{
    std::fprintf(stderr,
                 "usage: mirvalde-bench [--frames N] [--runs R] [--play F] [--startups S] [--size WxH]... [--levels]\n"
                 "       mirvalde-bench --count [--no-instructions] [--frames N] [--size WxH]...\n");
    return 2;
}

int runBenchmark(int argc, char** argv)
{
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the cues are decoded as in the game, and nothing sounds
    setenv("vblank_mode", "0", 0);          // Mesa's own vsync switch, for drivers that have one

    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) {
        int width = 0, height = 0;
        if (!parseSize(argv[3], &width, &height))
            return 2;
        const int frames = std::atoi(argv[4]);
        return std::strcmp(argv[2], "bare") == 0 ? runBareChild(width, height, frames)
                                                 : runGameChild(width, height, frames);
    }

    Settings s;
    bool count = false, instructions = true;
    int countFrames = 0;
    std::vector<std::pair<int, int>> sizes;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--frames") == 0 && hasValue) {
            s.frames = std::max(1, std::atoi(argv[++i]));
            countFrames = s.frames;
        } else if (std::strcmp(argv[i], "--runs") == 0 && hasValue) {
            s.runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--play") == 0 && hasValue) {
            s.playFrames = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--startups") == 0 && hasValue) {
            s.startups = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
            int w = 0, h = 0;
            if (!parseSize(argv[++i], &w, &h))
                return usage();
            sizes.push_back({w, h});
        } else if (std::strcmp(argv[i], "--levels") == 0) {
            s.levels = true;
        } else if (std::strcmp(argv[i], "--count") == 0) {
            count = true;
        } else if (std::strcmp(argv[i], "--no-instructions") == 0) {
            instructions = false;
        } else {
            return usage();
        }
    }
    if (sizes.empty())
        sizes = {{640, 480}, {800, 600}};
    if (count)
        return runCount(countFrames > 0 ? countFrames : 2, sizes, instructions);

    std::vector<SizeResult> results;
    AllocationCount allocations = {};
    for (const auto& size : sizes) {
        SizeResult r = {};
        if (!measureSize(size.first, size.second, s, &r, &allocations)) {
            std::fprintf(stderr, "mirvalde-bench: no window of %d x %d (run from the build folder, with a display)\n",
                         size.first, size.second);
            return 1;
        }
        results.push_back(r);
        printTable(r);
        printPlay(r.play, r.width, r.height);
        printPacedPlay(r.paced, r.width, r.height);
    }

    ChildResult bare, gameStart;
    const int w0 = sizes.front().first, h0 = sizes.front().second;
    if (!measureStartups(s, w0, h0, &bare, &gameStart))
        return 1;
    std::printf("\nstart-up at %d x %d, median of %d fresh processes      ms\n", w0, h0, s.startups);
    std::printf("  %-44s %8.1f\n", "bare program: window and context", bare.windowAndContext);
    std::printf("  %-44s %8.1f\n", "game: window and context", gameStart.windowAndContext);
    std::printf("  %-44s %8.1f\n", "game: textures", gameStart.textures);
    std::printf("  %-44s %8.1f\n", "game: font", gameStart.font);
    std::printf("  %-44s %8.1f\n", "game: block lists", gameStart.blockLists);
    std::printf("  %-44s %8.1f\n", "game: first level", gameStart.firstLevel);
    std::printf("  %-44s %8.1f\n", "game: first frame", gameStart.firstFrame);
    std::printf("  %-44s %8.1f   (target %.1f: 1.5 x bare + 100)\n", "game: answer to first frame on screen",
                gameStart.total, 1.5 * bare.windowAndContext + 100.0);
    std::printf("\npeak resident memory: bare loop %.1f MB, game %.1f MB (%+.1f MB; target +40)\n",
                bare.residentKb / 1024.0, gameStart.residentKb / 1024.0,
                (gameStart.residentKb - bare.residentKb) / 1024.0);
    std::printf("allocations in the timed frames: %lld by the game's code, %lld by the libraries\n",
                static_cast<long long>(allocations.game), static_cast<long long>(allocations.libraries));

    // The two figures the frames are held to, for every size measured.
    std::string gameViewLine, otherLine;
    for (const SizeResult& r : results) {
        double gameView = 0.0, other = 0.0;
        worstRatios(r, &gameView, &other);
        char part[64];
        std::snprintf(part, sizeof part, "%s%.2f (%d x %d)", gameViewLine.empty() ? "" : ", ", gameView, r.width,
                      r.height);
        gameViewLine += part;
        std::snprintf(part, sizeof part, "%s%.2f (%d x %d)", otherLine.empty() ? "" : ", ", other, r.width, r.height);
        otherLine += part;
    }
    std::printf("game view / bare loop: %s\n", gameViewLine.c_str());
    std::printf("worst other screen / bare loop: %s\n", otherLine.c_str());
    return 0;
}

}  // namespace bench

// The game's swaps pass through here (bench/CMakeLists.txt links with --wrap), counted for the paced play.
extern "C" void __real__Z14swapGameWindowv();
extern "C" void __wrap__Z14swapGameWindowv()
{
    ++bench::pacedSwaps;
    __real__Z14swapGameWindowv();
}

int main(int argc, char** argv)
{
    return bench::runBenchmark(argc, argv);
}
