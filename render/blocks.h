// The five display lists of one board cell, and the deletion of every display list.
#pragma once

#include <cstdint>

extern uint32_t floorList;  // floor block; the next four names follow it
extern uint32_t wallList;
extern uint32_t stoneList;
extern uint32_t exitList;
extern uint32_t holeList;

// Compiles the five lists. Needs the textures (the exit list records the exit texture's name).
void buildBlockLists();

// Deletes the glyph lists, the block lists and the lists made from them (the text cache, the spheres);
// only while the context is current.
void deleteLists();
