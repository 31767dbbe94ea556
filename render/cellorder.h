// Texture order: the board's draws regrouped so that draws binding the same texture follow each other, as
// far as the picture allows. Two draws may change places only when the window rectangles of their cells do
// not overlap: then no pixel receives fragments of both, so every pixel still receives its fragments in the
// order it did, and the depth test (equal depths included) and the exit signs' blending decide as before.
#pragma once

#include <cstdint>

#include "game/state.h"
#include "render/windowrect.h"

constexpr int MostBoardCells = BoardSize * BoardSize;
constexpr int MostBoardDraws = 2 * MostBoardCells;   // a stone and the floor block under it

// One draw of the board: a part of one cell, and the texture it binds first.
struct BoardDraw {
    uint16_t cell;      // the cell's place in the columns-outer order
    uint8_t part;       // what of the cell is drawn, in the caller's own code
    uint8_t texture;    // the texture it binds, in the caller's own code
};

// Puts draws[0, count) into texture order. They come in the columns-outer order, a cell's draws one after
// the other, and keep it where the picture needs it: a cell's draws among themselves, and the draws of any
// two cells whose rectangles in cellRects (by place, cellCount of them) overlap. `bound` is the texture
// bound before the first draw. Allocates nothing; count is at most MostBoardDraws, cellCount at most
// MostBoardCells.
void putInTextureOrder(BoardDraw* draws, int count, const WindowRect* cellRects, int cellCount, uint8_t bound);
