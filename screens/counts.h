// How well a level goes, on screen: the counter line over play (Tab), the level's number and name in the
// pause menu, and the result of the level just won on the next level's intro. The font has letters and no
// digits, so every number is written in Roman numerals, and the levels are numbered from I.
#pragma once

#include <cstddef>

#include "render/windowrect.h"

// n (0 or more) in Roman numerals in the font's codes, into out: "none" for 0, and one more M for each
// thousand past MMM. Its length, or 0 when it does not fit.
size_t romanNumeral(int n, char* out, size_t size);

// The lines as they stand in the state record, in the font's codes, into out (at most 256 bytes); their
// lengths. The counter: the level's number and name, moves, pushes and the level's fewest pushes. The level's
// title: its number and name. The result of the level just won (game.wonLevel): its pushes and moves, the
// level's fewest pushes, and the player's best, or "new best" when this win set it; 0 for no win.
size_t counterLineText(char* out, size_t size);
size_t levelTitleText(char* out, size_t size);
size_t resultLineText(char* out, size_t size);

// The counter line at the top of the game view, while it is shown (game.showCounter) and play runs.
void drawCounterLine();

// The window rectangle that drawCounterLine's text will lie on (empty while it is not shown): for the board to
// keep its exit signs out of it.
WindowRect counterLineRect();

// The level's title, centred between the pause menu's heading and its first entry.
void drawLevelTitle();
WindowRect levelTitleRect();

// The result of the level just won, centred between the intro's lines and its password, on the intro that
// follows the win; nothing on an intro reached by a code.
void drawResultLine();
