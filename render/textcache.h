// Compiled lines of text: a text printed at the same place frame after frame is one list call.
#pragma once

// Reserves the cache's lists, all empty. Needs a current context; called by scene setup after the font.
void buildTextCache();

// Deletes the cache's lists (only while the context is current); texts are then drawn from the glyph lists.
void deleteTextCache();

// Forgets every compiled line, which is compiled again when it is next drawn: the raster's place changed.
void forgetCachedText();

// Draws a formatted text as printText would, from its compiled line, compiling it first into the
// least recently used line when it is not there. False, having drawn nothing, when there is no cache
// or the text is too long for it.
bool drawCachedText(int x, int y, const char* text, int length);
