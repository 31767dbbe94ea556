// Frame pacing: the frame period and when the next frame is due.
#include "shell/pacing.h"

namespace {

constexpr int UnknownRateStandIn = 60;   // frames per second where the display does not say

}  // namespace

double framePeriod(int refreshRate)
{
    return 1000.0 / static_cast<double>(refreshRate > 0 ? refreshRate : UnknownRateStandIn);
}

void startPacing(FramePace* pace, int refreshRate, double nowMs)
{
    pace->periodMs = framePeriod(refreshRate);
    pace->nextFrameMs = nowMs;
}

double msUntilFrame(const FramePace& pace, double nowMs)
{
    return nowMs < pace.nextFrameMs ? pace.nextFrameMs - nowMs : 0.0;
}

void scheduleNextFrame(FramePace* pace, double nowMs)
{
    pace->nextFrameMs += pace->periodMs;
    if (pace->nextFrameMs < nowMs)
        pace->nextFrameMs = nowMs;
}
