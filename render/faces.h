// Hidden faces and the covered backdrop: which faces of the board's blocks the camera can never see, at any
// tilt, and a window rectangle that the cells wholly cover, where the backdrop need not be drawn. Leaving
// either out changes no pixel of the picture but where a face that another block hides would have shown
// through a crack of the rasterizer (mirvalde-screenshots faces proves it over every board).
#pragma once

#include <cstdint>

#include "render/backdrop.h"
#include "render/blocks.h"

// False: every block is drawn with all its faces, as the board was first drawn (for the proof tool).
extern bool leaveOutHiddenFaces;

// False: the backdrop is drawn over the whole window behind the cells, as it first was (for the proof tool).
extern bool leaveOutCoveredBackdrop;

// The faces of the block on cell (x, z) that the board draws: all of them, less those that the blocks
// around it hide from the camera wherever its tilt stands. `kind` says which block of the cell is meant (a
// stone cell has the stone and the floor block under it).
uint32_t visibleFaces(uint32_t x, uint32_t z, BlockKind kind);

// The faces that a cell's blocks are drawn with, by kind; 0 for a kind the cell has not.
struct CellFaces {
    uint8_t faces[BlockKindCount];
};

// The faces of cell (x, z)'s blocks, worked out now.
CellFaces facesOfCell(uint32_t x, uint32_t z);

// Works every cell's faces out again if a cell has changed since the last call (a push lands, a hole is
// filled, a level starts) or leaveOutHiddenFaces has; call once a frame before boardFacesOf and
// coveredWindowRect. True when it worked them out again.
bool refreshBoardFaces();

// Cell (x, z)'s faces as refreshBoardFaces last worked them out; x below cols, z below rows.
const CellFaces& boardFacesOf(uint32_t x, uint32_t z);

// A window rectangle that the cells drawn this frame cover wholly, at the GL camera and view in force (the
// camera's transform on the modelview matrix); empty when there is none or leaveOutCoveredBackdrop is false.
// Found again only when the board, the matrices or the view have changed.
WindowRect coveredWindowRect();
