// One action per press: a fresh SPACE press taken once, and a held key's steps spaced by the screen's delay.
#pragma once

#include "game/state.h"

// A fresh press of key: true when it is down and *latch is clear, which it then sets. releaseLatch clears it
// again while the key is up. SPACE's latch is spaceLatch; the password page's letters have their own.
bool takeFreshPress(VirtualKey key, bool* latch);
void releaseLatch(VirtualKey key, bool* latch);

// A fresh SPACE press: true when SPACE is down and its press has not been taken yet, which it now is
// (spaceLatch set).
bool takeSpacePress();

// While SPACE is up, the next press may count again (spaceLatch cleared). Each screen calls it before or after
// takeSpacePress as its own order has it.
void releaseSpaceLatch();

// A step of a held key: true when `key` is down and a step may be taken (inputReady), which then stamps
// actionTime and holds the next step back until readyStepAfter lets it go.
bool takeKeyStep(VirtualKey key);

// Lets the next step go once `delayMs` have passed since the last accepted action (inputReady set); true if so.
bool readyStepAfter(float delayMs);
