// Key translation: SDL key events entered into the key table under Windows virtual-key codes.
#pragma once

#include <SDL.h>

#include "game/state.h"

// The virtual-key code of an SDL key, 1 to 255; 0 for keys that have none (they are never entered).
int virtualKeyOf(SDL_Keycode key);

// Sets (key down) or clears (key up) the key's entry in game.keys. Events with Alt held and F10 are
// system keys and leave the table alone; a repeat of a held key sets the same entry again.
void enterKeyEvent(const SDL_KeyboardEvent& event);

// The one writer of game.keys, for the keyboard and the gamepad alike: sets (down) or clears the entry
// of a virtual-key code. Codes outside 1 to 255 are never entered.
void enterKeyState(int code, bool down);
