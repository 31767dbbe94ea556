// The mixed audio as a sound test's clock: frames counted in the mixer's post-mix hook.
#include "support/mixclock.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>

namespace {

// Measures time by the audio mixed rather than by the wall clock. listenToTheMix resets the
// counters and installs listen, which the mixer calls for each buffer; the other functions read
// those counters, which are atomic because the hook runs on the audio thread.
std::atomic<uint64_t> mixedFrames{0};     // sample frames mixed so far
std::atomic<uint64_t> lastLoudFrame{0};   // mixedFrames at the end of the last buffer that carried sound
std::atomic<bool> everLoud{false};
int mixRate = 44100;
int mixChannels = 2;

void listen(void*, Uint8* stream, int bytes)
{
    // Two bytes per sample: 4096 bytes in stereo are 1024 frames.
    const int16_t* samples = reinterpret_cast<const int16_t*>(stream);
    const uint64_t end = mixedFrames + static_cast<uint64_t>(bytes / 2 / mixChannels);
    for (int i = 0; i < bytes / 2; ++i) {
        if (std::abs(samples[i]) > 1000) {
            lastLoudFrame = end;
            everLoud = true;
            break;
        }
    }
    mixedFrames = end;
}

uint64_t framesOf(int milliseconds)
{
    return static_cast<uint64_t>(milliseconds) * static_cast<uint64_t>(mixRate) / 1000;
}

}  // namespace

void listenToTheMix()
{
    Uint16 format = 0;
    Mix_QuerySpec(&mixRate, &format, &mixChannels);
    // Both values serve as divisors, so zeros from a closed mixer must not remain.
    if (mixRate <= 0 || mixChannels <= 0) {
        mixRate = 44100;
        mixChannels = 2;
    }
    mixedFrames = 0;
    lastLoudFrame = 0;
    everLoud = false;
    Mix_SetPostMix(listen, nullptr);
}

void stopListening()
{
    Mix_SetPostMix(nullptr, nullptr);
}

double mixedMs()
{
    return 1000.0 * static_cast<double>(mixedFrames) / mixRate;
}

bool soundedWithin(int milliseconds)
{
    // Without everLoud, the initial lastLoudFrame of 0 would pass for sound during the first
    // milliseconds.
    return everLoud && mixedFrames - lastLoudFrame < framesOf(milliseconds);
}

void settle(int milliseconds)
{
    const uint64_t until = mixedFrames + framesOf(milliseconds);
    const uint32_t start = SDL_GetTicks();
    // The wall-clock limit of 60 seconds keeps a stalled mixer from hanging the test.
    while (mixedFrames < until && SDL_GetTicks() - start < 60000)
        SDL_Delay(1);
    ASSERT_GE(mixedFrames, until) << "the mixer stopped mixing";
}
