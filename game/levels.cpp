// Placeholder until this piece is written: links, draws nothing.
#include "game/levels.h"
const int32_t LevelTable[LevelTableWords] = {};
void loadLevel() {}
