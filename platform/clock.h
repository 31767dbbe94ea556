// Frame clock: milliseconds since the program started, from a high-resolution counter or a millisecond timer.
#pragma once

#include <cstdint>

struct FrameClock {
    int64_t ticksPerSecond;   // counter frequency; 1000 with the millisecond timer
    float secondsPerTick;     // 1 / ticksPerSecond in single precision, or 0.001f
    uint32_t msTimerStart;    // millisecond-timer reading at clockInit (timer only)
    bool useCounter;          // true: the counter is used; false: the millisecond timer
    int64_t counterStart;     // counter reading at clockInit (counter only)
};

// Where the clock reads time. The SDL source is the default; tests put in their own.
struct ClockSource {
    bool (*counterFrequency)(int64_t* ticksPerSecond);  // false when no counter exists
    int64_t (*counterValue)();
    uint32_t (*millisecondTimer)();  // milliseconds since system start, wrapping at 2^32
};

extern FrameClock frameClock;

// Selects the time source for the next clockInit; null restores the SDL source.
void setClockSource(const ClockSource* source);

// Starts the clock: time zero of the whole run. Called once, before anything else.
void clockInit();

// Milliseconds elapsed since clockInit; changes nothing.
float clockNow();

// The same reading in double precision, for the frame pacing: a float's steps grow to whole milliseconds
// after some hours of play, where a frame's remainder would be lost.
double clockMillis();
