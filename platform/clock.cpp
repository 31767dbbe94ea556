// Frame clock on SDL's performance counter, with a 32-bit millisecond timer as the fall-back.
#include "platform/clock.h"

#include <SDL.h>

FrameClock frameClock;

namespace {

bool sdlCounterFrequency(int64_t* ticksPerSecond)
{
    // SDL's performance counter stands in for the high-resolution counter.
    *ticksPerSecond = static_cast<int64_t>(SDL_GetPerformanceFrequency());
    return *ticksPerSecond > 0;
}

int64_t sdlCounterValue()
{
    return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

uint32_t sdlMillisecondTimer()
{
    // The millisecond timer is a 32-bit reading that wraps, like the classic system timer.
    return static_cast<uint32_t>(SDL_GetTicks64() & 0xFFFFFFFFu);
}

const ClockSource sdlSource = {sdlCounterFrequency, sdlCounterValue, sdlMillisecondTimer};
const ClockSource* source = &sdlSource;

// Ticks of the clock's own source since clockInit.
double elapsedTicks()
{
    if (frameClock.useCounter)
        return static_cast<double>(source->counterValue() - frameClock.counterStart);
    // Unsigned subtraction keeps the true difference across a wrap of the timer.
    const uint32_t ms = source->millisecondTimer() - frameClock.msTimerStart;
    return static_cast<double>(ms);
}

}  // namespace

void setClockSource(const ClockSource* newSource)
{
    source = newSource ? newSource : &sdlSource;
}

void clockInit()
{
    frameClock = FrameClock{};
    if (source->counterFrequency(&frameClock.ticksPerSecond)) {
        frameClock.counterStart = source->counterValue();
        frameClock.useCounter = true;
        frameClock.secondsPerTick = static_cast<float>(1.0 / static_cast<double>(frameClock.ticksPerSecond));
    } else {
        frameClock.useCounter = false;
        frameClock.msTimerStart = source->millisecondTimer();
        frameClock.secondsPerTick = 0.001f;
        frameClock.ticksPerSecond = 1000;
    }
}

float clockNow()
{
    return static_cast<float>(elapsedTicks() * static_cast<double>(frameClock.secondsPerTick) * 1000.0);
}

double clockMillis()
{
    if (frameClock.ticksPerSecond <= 0)
        return 0.0;
    return elapsedTicks() * 1000.0 / static_cast<double>(frameClock.ticksPerSecond);
}
