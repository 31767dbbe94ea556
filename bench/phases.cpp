// The benchmark links with --wrap for the scene's loaders (see bench/CMakeLists.txt): every call from
// the scene setup comes here first, is timed, and goes on to the real function. The symbols are the
// loaders' mangled names, since the linker wraps by symbol.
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
    return ok;
}

bool __wrap__Z12loadTexturesv()
{
    const double start = nowMs();
    const bool ok = __real__Z12loadTexturesv();
    startupPhases.textures = nowMs() - start;
    return ok;
}

void __wrap__Z9buildFontv()
{
    const double start = nowMs();
    __real__Z9buildFontv();
    startupPhases.font = nowMs() - start;
}

void __wrap__Z15buildBlockListsv()
{
    const double start = nowMs();
    __real__Z15buildBlockListsv();
    startupPhases.blockLists = nowMs() - start;
}

// Every load passes here, the intro's reloads too; only the scene setup's is recorded.
void __wrap__Z9loadLevelv()
{
    const double start = nowMs();
    __real__Z9loadLevelv();
    if (!firstLevelTimed) {
        startupPhases.firstLevel = nowMs() - start;
        firstLevelTimed = true;
    }
}

}  // extern "C"
