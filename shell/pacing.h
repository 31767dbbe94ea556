// Frame pacing: where the display does not pace the buffer swaps (Xvfb, many software drivers, virtual
// machines), the loop sleeps away the rest of each frame instead of drawing as fast as it can.
#pragma once

struct FramePace {
    double periodMs;      // one frame at the display's refresh rate
    double nextFrameMs;   // when the next frame is due, on the frame clock (clockMillis)
};

// The length of a frame at a refresh rate in frames per second; that of 60 a second where the display does
// not tell its rate (0 or less).
double framePeriod(int refreshRate);

// Starts pacing at nowMs with the display's rate: the first frame is due at once.
void startPacing(FramePace* pace, int refreshRate, double nowMs);

// Milliseconds left at nowMs until the next frame is due; 0 once it is due.
double msUntilFrame(const FramePace& pace, double nowMs);

// Called once a frame has been presented, at nowMs: the next one is due a period after this one was. A loop
// that has fallen behind (the swap waited for the display, or the frame took longer than a period) starts
// afresh from now: a late frame is not made up for with hurried ones.
void scheduleNextFrame(FramePace* pace, double nowMs);
