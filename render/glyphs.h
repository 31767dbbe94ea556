// The bitmap font's glyph lists and the two passes that draw a formatted line of them.
#pragma once

#include <cstdint>

extern uint32_t fontBase;   // first of 64 glyph lists
extern uint32_t fontBase2;  // fontBase + 64: a second, identical block reached by codes 64 to 127

// Compiles the 128 glyph lists. Needs the textures and a current context.
void buildFont();

// Deletes the 128 glyph lists (only while the context is current).
void deleteFont();

// Draws a formatted text of length bytes (codes below 128) as printText does, with every state change
// around the two passes: from one glyph list per byte, or batched, as one run of quads per pass with the
// same vertices and the same picture. The text cache compiles the batched form.
void drawText(int x, int y, const char* text, int length, bool batched);
