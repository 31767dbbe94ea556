// The text printer over the 800 x 600 raster of the bitmap font.
#pragma once

// Places the 800 x 600 raster in a viewport of width x height pixels, 4:3 and centred (setTextFrame), for
// every text printed from now on. Called whenever the viewport changes.
void fitTextToWindow(int width, int height);

// Prints a printf-style text in the font's codes with its first glyph's bottom-left at (x, y) of the
// 800 x 600 raster. A null format draws nothing; texts longer than 255 bytes are cut.
void printText(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Prints as printText does, with every glyph and every step of the pen `scale` of its size (0 to 1), about
// the first glyph's bottom-left corner: for a line too long for the raster at the full size. Not cached.
void printScaledText(float scale, int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));

// A fixed line of a screen: its text in the font's codes, printed with its first glyph's bottom-left at (x, y).
struct TextLine {
    int x, y;
    const char* text;
};

// Prints each of the lines, in their order, as they stand (no formatting).
void printLines(const TextLine* lines, int count);

template <int N>
void printLines(const TextLine (&lines)[N])
{
    printLines(lines, N);
}
