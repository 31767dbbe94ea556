// The per-frame dispatcher: clears the frame and hands it to exactly one screen.
#pragma once

// Clears colour and depth, loads the identity modelview and draws the screen chosen by inTitle,
// showIntro and level. Keeps no state; the screens make every transition, seen from the next frame.
void drawFrame();
