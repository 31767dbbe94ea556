// The one window with its rendering context: creation, size changes, teardown.
#pragma once

// Creates the window, the context and the scene. False after a failure, which has been shown and cleaned up.
bool createGameWindow(const char* title, int width, int height, int bits, bool fullscreen);

// Tears down whatever exists, in order; failures are shown and the teardown goes on.
void killGameWindow();

// Keeps viewport and projection in step with the client size; a height of 0 counts as 1.
void resizeScene(int width, int height);

// Switches between the window and full screen on the desktop's own mode, which is never changed. Back in
// the window, it has the size and place it had before; a game started full screen comes back to a
// window of its start size.
void toggleFullscreen();

// Presents the back buffer.
void swapGameWindow();

// The refresh rate of the display that shows the window, in frames per second; 0 where it is unknown.
int displayRefreshRate();
