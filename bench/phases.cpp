// The benchmark links with --wrap for the scene's loaders (see bench/CMakeLists.txt): every call from
// the scene setup comes here first, is timed, and goes on to the real function. The symbols are the
// loaders' mangled names, since the linker wraps by symbol. Each wrapper marks its phase as timed, and the
// benchmark refuses to go on when a window's setup did not pass through all of them.
#include "bench/phases.h"

#include <chrono>

StartupPhases startupPhases = {};

namespace {

double nowMs()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

bool firstLevelTimed = false;

}  // namespace

extern "C" {

bool __real__Z10startScenev();
bool __real__Z12loadTexturesv();
void __real__Z9buildFontv();
void __real__Z15buildBlockListsv();
void __real__Z9loadLevelv();

bool __wrap__Z10startScenev()
{
    startupPhases = {};
    firstLevelTimed = false;
    const double start = nowMs();
    const bool ok = __real__Z10startScenev();
    startupPhases.startScene = nowMs() - start;
    startupPhases.timed |= PhaseStartScene;
    return ok;
}

bool __wrap__Z12loadTexturesv()
{
    const double start = nowMs();
    const bool ok = __real__Z12loadTexturesv();
    startupPhases.textures = nowMs() - start;
    startupPhases.timed |= PhaseTextures;
    return ok;
}

void __wrap__Z9buildFontv()
{
    const double start = nowMs();
    __real__Z9buildFontv();
    startupPhases.font = nowMs() - start;
    startupPhases.timed |= PhaseFont;
}

void __wrap__Z15buildBlockListsv()
{
    const double start = nowMs();
    __real__Z15buildBlockListsv();
    startupPhases.blockLists = nowMs() - start;
    startupPhases.timed |= PhaseBlockLists;
}

// Every load passes here, the intros' too; only the scene setup's is recorded.
void __wrap__Z9loadLevelv()
{
    const double start = nowMs();
    __real__Z9loadLevelv();
    if (!firstLevelTimed) {
        startupPhases.firstLevel = nowMs() - start;
        firstLevelTimed = true;
    }
    startupPhases.timed |= PhaseFirstLevel;
}

}  // extern "C"

bool allStartupPhasesTimed(const char** missing)
{
    struct Wrapped {
        unsigned phase;
        const char* loader;
    };
    const Wrapped wrapped[] = {{PhaseStartScene, "startScene"}, {PhaseTextures, "loadTextures"},
                               {PhaseFont, "buildFont"},        {PhaseBlockLists, "buildBlockLists"},
                               {PhaseFirstLevel, "loadLevel"}};
    for (const Wrapped& w : wrapped)
        if (!(startupPhases.timed & w.phase)) {
            *missing = w.loader;
            return false;
        }
    return true;
}
