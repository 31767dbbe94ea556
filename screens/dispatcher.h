// The per-frame dispatcher: clears the frame and hands it to exactly one screen.
#pragma once

void drawFrame();
