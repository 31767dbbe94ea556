// The bitmap font's glyph lists and the two passes that draw a formatted line of them.
#pragma once

#include <cstdint>

#include "render/windowrect.h"

extern uint32_t fontBase;   // first of 64 glyph lists
extern uint32_t fontBase2;  // fontBase + 64: a second, identical block reached by codes 64 to 127

// Compiles the 128 glyph lists. Needs the textures and a current context. A glyph whose cell in the two font
// textures draws nothing (the space: the mask white and the colours black, up to the texels that linear
// filtering reaches around it) gets no quad, here or in the batched passes; the pen still moves past it.
void buildFont();

// Whether the glyph of `code` (taken modulo 64, as the printer takes it) draws no quad, as buildFont found.
bool glyphDrawsNothing(int code);

// Deletes the 128 glyph lists (only while the context is current).
void deleteFont();

// Where the 800 x 600 raster lies in a viewport of width x height pixels: the whole of a 4:3 viewport, or
// the largest 4:3 rectangle centred in one of any other shape, so that text keeps its proportions. Texts
// compiled before the change are stale; the printer's fitTextToWindow forgets them too.
void setTextFrame(int width, int height);

// The pixels of the window that the glyphs of a text of `length` bytes printed at (x, y) of the raster lie
// on, rounded out to whole pixels, for the frame setTextFrame placed in the current viewport; empty for an
// empty text. `scale` as for drawText.
WindowRect textWindowRect(int x, int y, int length, float scale = 1.0f);

// The width in raster units of a line of `length` (1 or more) glyphs at their full size: the pen's steps
// between the first and the last glyph, and the last glyph.
int textWidth(int length);

// Where a line of `length` glyphs printed `scale` of their size starts so as to stand in the middle of the
// raster's width.
int centredTextX(int length, float scale = 1.0f);

// Draws a formatted text of length bytes (codes below 128) as printText does, with every state change
// around the two passes: from one glyph list per byte, or batched, as one run of quads per pass with the
// same vertices and the same picture. The text cache compiles the batched form. With a `scale` other than 1,
// every glyph and every step of the pen is that much of its size, about (x, y).
void drawText(int x, int y, const char* text, int length, bool batched, float scale = 1.0f);
