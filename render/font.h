// Bitmap font of 64 glyphs and the text printer over an 800 x 600 raster.
#pragma once

#include <cstdint>

extern uint32_t fontBase;   // first of 64 glyph lists
extern uint32_t fontBase2;  // fontBase + 64: a second, identical block reached by codes 64 to 127

// Compiles the 128 glyph lists. Needs the textures and a current context.
void buildFont();

// Prints a printf-style text in the font's codes with its first glyph's bottom-left at (x, y) of the
// 800 x 600 raster. A null format draws nothing; texts longer than 255 bytes are cut.
void printText(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Draws a formatted text of length bytes (codes below 128) as printText does, with every state change
// around the two passes: from one glyph list per byte, or batched, as one run of quads per pass with the
// same vertices and the same picture. The text cache compiles the batched form.
void drawText(int x, int y, const char* text, int length, bool batched);
