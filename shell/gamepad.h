// The gamepad: SDL game controllers standing in for the keys the game reads, plugged in and out at any time.
#pragma once

#include <SDL.h>

// Starts SDL's game controller support. Pads plugged in already then arrive as added-device events, like
// the ones plugged in later. Without the support, or without a pad, nothing changes.
void openGamepads();

// Lets go of every key the pads hold, closes them and stops the support.
void closeGamepads();

// Enters one game controller event: a pad plugged in or out, a button, an axis. A pad's buttons and its
// left stick set and clear entries of game.keys through the keyboard's own writer; other events are left alone.
void enterPadEvent(const SDL_Event& event);
