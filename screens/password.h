// The level passwords, the password page and the lookup.
#pragma once

#include <cstdint>

constexpr int PasswordLength = 5;

// Entry n belongs to level n: five letter codes 1 to 26 (A to Z in the font), then 0.
extern const int32_t PasswordTable[34][6];

// The title's password page: one arrow-key step per 150 ms, then the letters, cursor, box and texts.
void drawPasswordPage();

// Looks the dialled letters up; on a match sets level, showIntro and clears inputLocked, and returns true.
bool checkPassword();
