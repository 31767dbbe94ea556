// Board view: the camera, the level's cells, the carried stone and the ball.
#pragma once

#include <cstdint>

#include "render/windowrect.h"

// Multiplies the camera (game/camera.h's currentCamera) onto the current matrix: backed off by its distance,
// turned by its angle about x.
void placeCamera();

// The window rectangles of the texts that will be printed over the board later in the frame (the pause
// menu's, the counter line, the help's lines): the board keeps its exit signs out of them, so that no glowing
// letter of a sign reads into theirs.
constexpr int MostTextsOverBoard = 16;
struct TextsOverBoard {
    int count = 0;
    WindowRect rects[MostTextsOverBoard] = {};
};

// Draws every cell of the level from the camera transform, with the faces render/faces.h leaves them, after
// the backdrop, which it draws first but where they cover it; an exit sign is left out where it meets one of `texts`,
// and is otherwise drawn pixel for pixel as without them. The cells come in texture order (render/
// cellorder.h), each at the very matrix and with the very pixels of the columns-outer, rows-inner loop that
// places each cell by a translation there and back (the order in which cells overdraw one another); the
// matrix is left as that loop leaves it, which its rounding may have moved a little from the camera's.
void drawCells(const TextsOverBoard& texts = TextsOverBoard{});

// Draws cell (x, z) of the board at the current matrix, already translated to the cell's centre;
// x below cols, z below rows. Void and unknown codes draw nothing.
void drawCell(uint32_t x, uint32_t z);

// Draws the stone carried one cell ahead of the ball during a push; leaves the matrix as it found it.
void drawPushedStone();

// Draws the ball; leaves the matrix at the ball's centre, turned by its orientation.
void drawBall();
