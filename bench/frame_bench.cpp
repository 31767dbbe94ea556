// Frame benchmark: the cost of one frame of every screen and every level, and of the level loader's walk.
//
//   cd build && xvfb-run -a bench/frame_bench [frames]
//
// Times are wall-clock milliseconds on Mesa's software renderer, with glFinish after every frame so
// the rendering is counted, not just queued. For repeatable counts run it under
// `valgrind --tool=callgrind`, which counts instructions instead of seconds.
#include <GL/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "game/levels.h"
#include "game/state.h"
#include "screens/dispatcher.h"
#include "shell/clock.h"
#include "shell/window.h"

namespace {

double nowMs()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

// Draws `frames` frames of whatever screen the state selects; returns milliseconds per frame.
double timeFrames(int frames)
{
    const double start = nowMs();
    for (int i = 0; i < frames; ++i) {
        drawFrame();
        glFinish();
    }
    return (nowMs() - start) / frames;
}

}  // namespace

int main(int argc, char** argv)
{
    const int frames = argc > 1 ? std::atoi(argv[1]) : 60;
    clockInit();
    if (!createGameWindow("Mirvalde benchmark", 800, 600, 16, false))
        return 1;

    std::printf("%-24s %10s\n", "screen", "ms/frame");
    std::printf("%-24s %10.3f\n", "title carousel", timeFrames(frames));

    game.inTitle = false;
    game.showIntro = false;
    double worst = 0.0;
    int worstLevel = 0;
    for (int level = 0; level < LevelCount; ++level) {
        game.level = level;
        loadLevel();
        const double ms = timeFrames(frames);
        std::printf("level %2d (%2u x %2u)       %10.3f\n", level, game.cols, game.rows, ms);
        if (ms > worst) {
            worst = ms;
            worstLevel = level;
        }
    }
    std::printf("slowest level: %d at %.3f ms/frame\n", worstLevel, worst);

    // The intro reloads its level every frame, walking the table up to it: level 33 walks all of it.
    game.level = LevelCount - 1;
    const int loads = 20000;
    const double start = nowMs();
    for (int i = 0; i < loads; ++i)
        loadLevel();
    std::printf("loadLevel of level 33: %.2f us per call\n", (nowMs() - start) * 1000.0 / loads);

    killGameWindow();
    return 0;
}
