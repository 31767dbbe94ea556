// Board view: the backdrop, the camera, the level's cells, the carried stone and the ball.
#pragma once

#include <cstdint>

// The game screen's frame; ends with the game update.
void drawGameView();

// Draws cell (x, z) of the board at the current matrix, already translated to the cell's centre.
void drawCell(uint32_t x, uint32_t z);

// Draws the stone carried one cell ahead of the ball during a push.
void drawPushedStone();

// Draws the ball; leaves the matrix at the ball's centre, turned by its orientation.
void drawBall();
