// The message and frame loop and the key table's keeper.
#pragma once

// The window is shown and not minimized; frames are drawn only while it is true, and while it is false the
// loop waits for events instead of polling.
extern bool active;

// Takes one event or draws one frame per pass until ESC or a close request. Returns the exit status.
int runMainLoop();
