// The hint's mark on the board: the stone to push with the way it is to go, and the cell the ball must reach.
#pragma once

#include <cstdint>

// Draws the mark from the camera transform: a frame on the floor of cell (x, z), where the ball must stand,
// and, when (dx, dz) is a direction, an arrow on top of the stone beside it at (x + dx, z + dz), pointing the
// way it is to be pushed. With (dx, dz) = (0, 0) the frame alone marks an exit to roll onto. Flat colour,
// lighting and texturing off for it; leaves the matrix, the enables and the current colour as it found them.
void drawHintMark(int32_t x, int32_t z, int32_t dx, int32_t dz);
