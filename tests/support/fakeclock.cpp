// Test helper: the hand-set clock, a counter that stands still until the test moves it.
#include "support/fakeclock.h"

#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/clock.h"

namespace {

// One tick is one microsecond: whole milliseconds come out of clockNow exactly.
constexpr int64_t FakeFrequency = 1000000;
// Atomic: a test may move the clock from SDL's timer thread while the loop reads it.
std::atomic<int64_t> fakeTicks{0};
std::atomic<int64_t> counterReads{0};

bool fakeFrequency(int64_t* ticksPerSecond)
{
    *ticksPerSecond = FakeFrequency;
    return true;
}

int64_t fakeCounter()
{
    ++counterReads;
    return fakeTicks;
}

uint32_t fakeTimer()
{
    return static_cast<uint32_t>(fakeTicks / 1000);
}

const ClockSource fakeSource = {fakeFrequency, fakeCounter, fakeTimer};

}  // namespace

void useFakeClock()
{
    fakeTicks = 0;
    setClockSource(&fakeSource);
    clockInit();
}

void setFakeTime(double ms)
{
    fakeTicks = static_cast<int64_t>(std::llround(ms * 1000.0));
}

void advanceFakeTime(double ms)
{
    fakeTicks += static_cast<int64_t>(std::llround(ms * 1000.0));
}

int64_t fakeClockReads()
{
    return counterReads;
}
