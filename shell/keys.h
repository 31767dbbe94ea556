// Key translation: SDL key events entered into the key table under Windows virtual-key codes.
#pragma once

#include <SDL.h>

#include "game/state.h"

// The virtual-key code of an SDL key, 1 to 255; 0 for keys that have none (they are never entered).
int virtualKeyOf(SDL_Keycode key);

// Sets (key down) or clears (key up) the key's entry in game.keys through enterKeyState. A key going down
// with Alt held, and F10, are system keys and leave the table alone; a key coming up is always cleared, Alt
// or not. A repeat of a held key sets the same entry again.
void enterKeyEvent(const SDL_KeyboardEvent& event);

// F11 or Alt+Enter going down: the switch between the window and full screen. Repeats of a held key are
// not a new switch.
bool asksFullscreenSwitch(const SDL_KeyboardEvent& event);

// M going down, with neither Ctrl, Alt nor the system key held and not a repeat: all sound off or on (the
// caller leaves it to the password page, where M is a letter).
bool asksMuteSwitch(const SDL_KeyboardEvent& event);

// The one writer of game.keys, for the keyboard and the gamepad alike: sets (down) or clears the entry of
// a virtual-key code; codes outside 1 to 255 are never entered. A key released before any frame has seen it
// down stays down until settleKeys: a tap between two frames counts for one frame.
void enterKeyState(int code, bool down);

// The window has lost the keyboard: the keys it will not hear come up are released now, every entry, as
// enterKeyState releases them (a tap no frame has seen yet still counts for one frame).
void releaseAllKeys();

// Called after each drawn frame, once ESC has been tested: the keys entered so far have been seen, and
// those released meanwhile are cleared now.
void settleKeys();
