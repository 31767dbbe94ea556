// The message and frame loop and the key table's keeper.
#pragma once

// The window is shown and not minimized; frames are drawn only while it is true, and while it is false the
// loop waits for events instead of polling.
extern bool active;

// Takes one event, waits on the queue until the next frame is due, or draws one frame per pass, until ESC,
// a close request or a quit signal (platform/quitsignal.h). Frames come at most at the display's refresh rate
// (60 a second where it is unknown). Returns the exit status, which is 0 on each of these ways out.
int runMainLoop();
