// The slowly turning square of drifting colours behind every screen.
#pragma once

#include "render/windowrect.h"

// Draws the square for the backdrop's two phases as they stand (game/backdrop.h moves them on; a draw changes
// no field); leaves lighting and texturing on and the colour white. It is drawn without the depth test and
// writes no depth (the test is left on or off as it was), so it goes before everything it lies behind.
void drawBackdrop();

// Draws the square as drawBackdrop does, pixel for pixel, except inside `spared` (clipped to the viewport),
// which it leaves as it is: the caller knows that something nearer covers it there. An empty `spared`
// draws the whole square. Leaves the scissor test off.
void drawBackdropAround(const WindowRect& spared);
