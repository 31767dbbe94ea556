// Key translation: SDL key events entered into the key table under Windows virtual-key codes.
#pragma once

#include <SDL.h>

// Virtual-key codes the game reads from game.keys.
enum VirtualKey : int {
    VkEscape = 0x1B,
    VkSpace = 0x20,
    VkPageUp = 0x21,
    VkPageDown = 0x22,
    VkLeft = 0x25,
    VkUp = 0x26,
    VkRight = 0x27,
    VkDown = 0x28,
};

// The virtual-key code of an SDL key, 1 to 255; 0 for keys that have none (they are never entered).
int virtualKeyOf(SDL_Keycode key);

// Sets (key down) or clears (key up) the key's entry in game.keys. Events with Alt held and F10 are
// system keys and leave the table alone; a repeat of a held key sets the same entry again.
void enterKeyEvent(const SDL_KeyboardEvent& event);
