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
