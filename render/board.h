// Board view: the backdrop, the camera, the level's cells, the carried stone and the ball.
#pragma once

#include <cstdint>

// The game screen's frame: backdrop, camera, every cell of the level; ends with the game update.
// Called after the frame is cleared and the modelview matrix is the identity.
void drawGameView();

// Multiplies the camera onto the current matrix: backed off by 5 + (cols + rows) div 2, turned 75 + viewTilt
// degrees about x.
void placeCamera();

// Draws cell (x, z) of the board at the current matrix, already translated to the cell's centre;
// x below cols, z below rows. Void and unknown codes draw nothing.
void drawCell(uint32_t x, uint32_t z);

// Draws the stone carried one cell ahead of the ball during a push; leaves the matrix as it found it.
void drawPushedStone();

// Draws the ball; leaves the matrix at the ball's centre, turned by its orientation.
void drawBall();
