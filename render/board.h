// Board view: the camera, the level's cells, the carried stone and the ball.
#pragma once

#include <cstdint>

// Multiplies the camera (game/camera.h's currentCamera) onto the current matrix: backed off by its distance,
// turned by its angle about x.
void placeCamera();

// Draws every cell of the level from the camera transform, columns outer and rows inner (the order in which
// cells overdraw one another), with the faces render/faces.h leaves them and the backdrop behind them but
// where they cover it; leaves the matrix as it found it.
void drawCells();

// Draws cell (x, z) of the board at the current matrix, already translated to the cell's centre;
// x below cols, z below rows. Void and unknown codes draw nothing.
void drawCell(uint32_t x, uint32_t z);

// Draws the stone carried one cell ahead of the ball during a push; leaves the matrix as it found it.
void drawPushedStone();

// Draws the ball; leaves the matrix at the ball's centre, turned by its orientation.
void drawBall();
