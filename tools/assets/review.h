// Review pictures beside the contact sheet: the font as the text printer composes it over a backdrop.
#pragma once

#include "tools/assets/picture.h"

// An 800 x 600 screen of the game's texts, composed the way the text printer does it: the frame is
// multiplied by the mask, then the colours are added.
Picture drawTextSample(const Picture& mask, const Picture& colour);
