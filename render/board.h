// Board view: the camera, the level's cells, the carried stone and the ball.
#pragma once

#include <cstdint>

#include "render/blocks.h"

// Multiplies the camera onto the current matrix: backed off by 5 + (cols + rows) div 2, turned 75 + viewTilt
// degrees about x.
void placeCamera();

// Draws every cell of the level from the camera transform, columns outer and rows inner (the order in which
// cells overdraw one another); leaves the matrix as it found it.
void drawCells();

// Draws cell (x, z) of the board at the current matrix, already translated to the cell's centre;
// x below cols, z below rows. Void and unknown codes draw nothing.
void drawCell(uint32_t x, uint32_t z);

// The faces of the block on cell (x, z) that the board draws: all of them, less those that the blocks
// around it hide from the camera wherever its tilt stands. `kind` says which block of the cell is meant (a
// stone cell has the stone and the floor block under it).
uint32_t visibleFaces(uint32_t x, uint32_t z, BlockKind kind);

// False: every block is drawn with all its faces, as the board was first drawn (for the proof tool).
extern bool leaveOutHiddenFaces;

// Draws the stone carried one cell ahead of the ball during a push; leaves the matrix as it found it.
void drawPushedStone();

// Draws the ball; leaves the matrix at the ball's centre, turned by its orientation.
void drawBall();

// False: the backdrop is drawn over the whole window behind the cells, as it first was (for the proof tool).
extern bool leaveOutCoveredBackdrop;
