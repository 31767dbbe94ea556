// The level passwords, the password page and the lookup.
#pragma once

#include <cstdint>

// Entry n belongs to level n: five letter codes 1 to 26, then 0.
extern const int32_t PasswordTable[34][6];

void drawPasswordPage();

// Looks the dialled letters up; on a match sets level, showIntro and clears inputLocked, and returns true.
bool checkPassword();
