// The level passwords: five letters per level, and the lookup of the letters dialled on the password page.
#pragma once

#include <cstdint>

#include "game/state.h"

constexpr int PasswordLength = 5;

// Entry n belongs to level n: five letter codes 1 to 26 (A to Z in the font), then 0.
extern const int32_t PasswordTable[LevelCount][6];

// Looks the dialled letters up; on a match sets level and showIntro, clears inputLocked and the result of the
// last win (wonLevel -1), keeps the level reached (keepProgress), and returns true.
bool checkPassword();
