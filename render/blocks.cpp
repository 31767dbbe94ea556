// Placeholder until this piece is written: links, draws nothing.
#include "render/blocks.h"
uint32_t floorList, wallList, stoneList, exitList, holeList;
void buildBlockLists() {}
void deleteLists() {}
