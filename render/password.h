// A password's five letters in the font, spaced wider than text so that each reads on its own.
#pragma once

#include <cstdint>

#include "game/passwords.h"
#include "render/windowrect.h"

// Prints the first PasswordLength letter codes (1 to 26 for A to Z), one glyph each, 50 raster units apart
// from (x, y).
void printPassword(int x, int y, const int32_t* codes);

// The window rectangle of the line of letters that printPassword prints at (x, y), the gaps between them
// included.
WindowRect passwordWindowRect(int x, int y);
