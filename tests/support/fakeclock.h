// Test helper: a clock the test sets by hand, in place of the frame clock's real counter.
#pragma once

#include <cstdint>

// Switches the frame clock to a hand-set counter and starts it at time 0 (clockInit runs here).
void useFakeClock();

// Sets the time that clockNow returns, in milliseconds (whole and fractional ms are exact).
void setFakeTime(double ms);
void advanceFakeTime(double ms);

// How often the clock has been read since the program started: a loop that spins reads it on every pass.
int64_t fakeClockReads();
