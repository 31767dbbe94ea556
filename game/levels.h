// The embedded level table and the loader that puts one level onto the board.
#pragma once

#include <cstdint>

constexpr int LevelTableWords = 4908;

// 34 records back to back: cols, rows, cols x rows cell codes row by row, startX, startZ.
extern const int32_t LevelTable[LevelTableWords];

// Puts level `game.level` (0 to 33) onto the board, the ball on its start cell, the undo record dropped.
void loadLevel();
