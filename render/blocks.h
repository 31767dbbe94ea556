// The five display lists of one board cell.
#pragma once

#include <cstdint>

extern uint32_t floorList;  // floor block; the next four names follow it
extern uint32_t wallList;
extern uint32_t stoneList;
extern uint32_t exitList;
extern uint32_t holeList;

// Compiles the five lists. Needs the textures (the exit list records the exit texture's name).
void buildBlockLists();

// Deletes the five lists (only while the context is current).
void deleteBlockLists();

// The floor, wall and stone blocks again, each with only some of its faces: the board leaves out the faces
// that the blocks around them hide. A face mask holds one bit per face.
enum BlockKind { FloorBlock, WallBlock, StoneBlock, BlockKindCount };
enum FaceBit : uint32_t {
    FaceTop = 1,
    FaceFront = 2,
    FaceLeft = 4,
    FaceRight = 8,
    AllFaces = 15,
};

// Compiles the block of every kind with every mask of faces; with `marked`, each block keeps all its faces
// and draws those left out of the mask in a flat marker colour, unlit and untextured (for the proof that
// leaving them out changes only pixels where they showed).
void buildFaceLists(bool marked);
void deleteFaceLists();

// The list of the block with the faces of the mask; 0 when there are no face lists.
uint32_t faceList(BlockKind kind, uint32_t faces);

// Draws the block with the faces of the mask at the current matrix, with the texture bound: the full block's
// list while there are no face lists, and nothing for a mask without faces (unless the lists are marked).
void drawBlock(BlockKind kind, uint32_t faces);

// Whether drawBlock draws anything for the mask: false for a mask without faces while there are face lists,
// unless they are marked; always true without face lists, where the full block is drawn.
bool blockShows(uint32_t faces);

// The colour of the marked faces: magenta, which no texture of the board shows.
extern const float MarkerColour[3];
