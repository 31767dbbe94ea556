// The slowly turning square of drifting colours behind every screen.
#pragma once

// Draws the square and advances its two phases; leaves lighting and texturing on and the colour white.
void drawBackdrop();
