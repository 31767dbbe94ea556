// The one window with its rendering context: creation, size changes, teardown.
#pragma once

// Creates the window, the context and the scene. False after a failure, which has been shown and cleaned up.
bool createGameWindow(const char* title, int width, int height, int bits, bool fullscreen);

// Tears down whatever exists, in order; failures are shown and the teardown goes on.
void killGameWindow();

// Keeps viewport and projection in step with the client size; a height of 0 counts as 1.
void resizeScene(int width, int height);

// Presents the back buffer.
void swapGameWindow();
