// Test helper: a window's X side taken away behind SDL's back.
#pragma once

#include <SDL.h>

// Destroys the X window under an SDL window through SDL's own display and waits until the X server has
// done it; SDL still holds the window as its own. False when the window is not an X11 one.
bool destroyXWindowBehindSdl(SDL_Window* window);
