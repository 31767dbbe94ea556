// The frame clock on SDL's counter and on the 32-bit millisecond timer, whose wrap must not show.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/clock.h"

namespace {

// A hand-driven source; `hasCounter` chooses between the counter and the millisecond timer.
bool hasCounter = false;
int64_t counter = 0;
uint32_t timer = 0;

bool fakeFrequency(int64_t* ticksPerSecond)
{
    *ticksPerSecond = hasCounter ? 3579545 : 0;  // an odd frequency: its reciprocal is not exact
    return hasCounter;
}
int64_t fakeCounter() { return counter; }
uint32_t fakeTimer() { return timer; }

const ClockSource fakeSource = {fakeFrequency, fakeCounter, fakeTimer};

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { setClockSource(nullptr); }
};

TEST_F(ClockTest, RealClockStartsNearZeroAndNeverGoesBack)
{
    setClockSource(nullptr);
    clockInit();
    const float first = clockNow();
    EXPECT_GE(first, 0.0f);
    EXPECT_LT(first, 1000.0f);  // near zero, not the machine's uptime, however busy the machine
    EXPECT_TRUE(frameClock.useCounter);
    float previous = first;
    for (int i = 0; i < 100000; ++i) {
        const float now = clockNow();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST_F(ClockTest, CounterGivesMillisecondsFromItsStart)
{
    hasCounter = true;
    counter = 9000000000000LL;  // a counter that has run for a long while before the game
    setClockSource(&fakeSource);
    clockInit();
    EXPECT_EQ(frameClock.ticksPerSecond, 3579545);
    EXPECT_EQ(frameClock.secondsPerTick, static_cast<float>(1.0 / 3579545.0));
    EXPECT_EQ(clockNow(), 0.0f);
    counter += 3579545 / 2;  // half a second of ticks
    const double expected = (3579545 / 2) * static_cast<double>(frameClock.secondsPerTick) * 1000.0;
    EXPECT_EQ(clockNow(), static_cast<float>(expected));
    EXPECT_NEAR(clockNow(), 500.0f, 0.01f);
}

// The pacing's reading keeps a frame's fraction of a millisecond after many hours, where a float's steps
// have grown to whole milliseconds and more.
TEST_F(ClockTest, PreciseReadingKeepsFractionsAfterHoursOfPlay)
{
    hasCounter = true;
    counter = 0;
    setClockSource(&fakeSource);
    clockInit();
    const int64_t tenHours = 3579545LL * 36000;
    counter = tenHours;
    EXPECT_DOUBLE_EQ(clockMillis(), 36000000.0);
    counter = tenHours + 3579545 / 600;  // a further 1.6667 ms
    EXPECT_NEAR(clockMillis() - 36000000.0, 1.6667, 0.001);
    EXPECT_EQ(clockNow(), 36000000.0f) << "a float cannot tell the step, which is why the pacing does not use it";

    hasCounter = false;
    timer = 0xFFFFFF00u;
    clockInit();
    timer = 0u;  // across the timer's wrap
    EXPECT_DOUBLE_EQ(clockMillis(), 256.0);
}

TEST_F(ClockTest, MillisecondTimerWrapStillGivesTheTrueElapsedTime)
{
    hasCounter = false;
    timer = 0xFFFFFF00u;  // 256 ms before the 32-bit timer wraps
    setClockSource(&fakeSource);
    clockInit();
    EXPECT_FALSE(frameClock.useCounter);
    EXPECT_EQ(frameClock.ticksPerSecond, 1000);
    EXPECT_EQ(frameClock.secondsPerTick, 0.001f);
    EXPECT_EQ(clockNow(), 0.0f);

    const struct { uint32_t reading; double elapsed; } cases[] = {
        {0xFFFFFF00u + 100u, 100.0},  // before the wrap
        {0xFFFFFFFFu,        255.0},  // the last reading before it
        {0u,                 256.0},  // the wrap itself
        {744u,               1000.0}, // well after it
    };
    float previous = 0.0f;
    for (const auto& c : cases) {
        timer = c.reading;
        const float now = clockNow();
        // Milliseconds times the single-precision 0.001 times 1000: just above the whole value.
        EXPECT_EQ(now, static_cast<float>(c.elapsed * static_cast<double>(0.001f) * 1000.0)) << c.reading;
        EXPECT_GE(now, previous);
        previous = now;
    }
}

}  // namespace
