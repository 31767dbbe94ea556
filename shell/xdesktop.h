// The X desktop: whether a window manager is there to hold the game window full screen.
#pragma once

#include <SDL.h>

// False only on X11 with no window manager that says so on the root window (_NET_SUPPORTING_WM_CHECK):
// there a request for full screen would reach nobody, and the window has to cover the screen itself. True
// on every other video driver, where full screen is the driver's own.
bool windowManagerHoldsFullscreen(SDL_Window* window);
