// The two font pictures: the glyph mask (Mask.bmp) and the glyph colours (Schrift.bmp).
#include "tools/assets/assets.h"

#include <algorithm>
#include <cmath>

#include "tools/assets/glyphs.h"
#include "tools/assets/noise.h"

namespace {

constexpr int CellSize = 32;     // pixels per cell side: one texel per raster unit at 800 x 600
constexpr int Fine = 4;          // glyphs are drawn four times finer and averaged down
constexpr int FineCell = CellSize * Fine;
constexpr float OutlineRadius = 2.1f * Fine;  // the mask's dark rim around the ink, in fine pixels
constexpr int EdgeMargin = 3;    // pixels kept free between the ink and the cell edge: rim plus one
constexpr int MaxInkWidth = 24;  // the pen advances 25 units; wider glyphs are squeezed to this

constexpr float LetterStretch = 1.35f;  // the text face's letters widened to fill most of the advance
// Descenders drawn shorter than designed: the room they leave in the cell's height goes to the x-height.
constexpr float DescenderScale = 0.75f;

// The marks the screens write with codes that share a cell with punctuation or brackets.
struct MarkGlyph {
    int cell;
    char written;    // the code the texts use for it
    uint32_t drawn;  // the character drawn into the cell
    int shiftX;      // pixels to the right of the cell's centre
    int width;       // ink width in pixels the mark is scaled to; 0 keeps the letters' size
};

const MarkGlyph MarkGlyphs[] = {
    {27, '[',  '(',    0,  0},  // round brackets
    {28, '\\', '/',    0,  0},  // a slash, for web addresses
    {29, ']',  ')',    0,  0},
    {30, '^',  0x25BA, 0,  0},  // pointer: line bullet, menu pointer, and the cursor under a password letter
    {31, '_',  '-',    0,  0},  // hyphen
    {32, '`',  ':',    0,  0},
    {59, '{',  0x2B05, 0, 24},  // left arrow, bold and as wide as a glyph may be
    {60, '|',  '@',    0,  0},  // at-sign for mail addresses: the font's "@" code is the blank
    {61, '}',  0x27A1, 0, 24},  // right arrow
    {62, '~',  '.',    4,  0},  // full stop, set right so that an "I" printed 10-15 units above it reads as "!"
    {63, '?',  '?',    0,  0},
};
static_assert(sizeof(MarkGlyphs) / sizeof(MarkGlyphs[0]) == 11, "cells 27-32 and 59-63 carry marks");

// What one cell draws, from which face and how widened.
struct CellGlyph {
    uint32_t drawn = 0;  // 0 for the blank cell
    GlyphFont font = DisplayFont;
    float stretch = 1.0f;
    int shiftX = 0;
    int width = 0;
};

CellGlyph cellGlyph(int cell)
{
    CellGlyph g;
    if ((cell >= 1 && cell <= 26) || (cell >= 33 && cell <= 58)) {
        g.drawn = cell <= 26 ? 'A' + (cell - 1) : 'a' + (cell - 33);
        // The letters come from the face drawn for a fixed advance, so that narrow letters fill their
        // place as wide ones do. The capital I stays a plain bar: over the full stop it makes the "!".
        if (g.drawn != 'I') {
            g.font = TextFont;
            g.stretch = LetterStretch;
        }
        return g;
    }
    for (const MarkGlyph& m : MarkGlyphs)
        if (m.cell == cell) {
            g.drawn = m.drawn;
            g.shiftX = m.shiftX;
            g.width = m.width;
        }
    return g;
}

// The glyph rim reads against every backdrop colour; the fill runs from orange at the baseline to pale gold.
Rgb inkColour(float height)
{
    const Rgb low = rgb8(255, 104, 18), mid = rgb8(255, 196, 40), high = rgb8(255, 250, 196);
    if (height < 0.5f) return mix(low, mid, clamp01(height / 0.5f));
    return mix(mid, high, clamp01((height - 0.5f) / 0.5f));
}

// The largest size at which every glyph fits the cell's height with its rim. The dots of i and j stand
// above the text face's ascenders; they are pressed down to fit rather than shrinking every letter.
int fitPixelSize(int* maxAscent, int* maxDescent)
{
    for (int size = 30 * Fine; size > 12 * Fine; size -= Fine / 2) {
        int ascent = 0, descent = 0;
        for (int cell = 1; cell < 64; ++cell) {
            CellGlyph c = cellGlyph(cell);
            GlyphImage g;
            if (!c.drawn || !renderGlyph(c.drawn, size, 1.0f, &g, c.font)) continue;
            if (c.drawn != 'i' && c.drawn != 'j') ascent = std::max(ascent, g.top);
            descent = std::max(descent, static_cast<int>(std::ceil((g.ink.height - g.top) * DescenderScale)));
        }
        if (ascent + descent <= FineCell - 2 * EdgeMargin * Fine) {
            *maxAscent = ascent;
            *maxDescent = descent;
            return size;
        }
    }
    return 0;
}

}  // namespace

bool drawFont(Picture* mask, Picture* colour, std::string* why)
{
    *mask = makePicture(8 * CellSize, 8 * CellSize, {1, 1, 1});
    *colour = makePicture(8 * CellSize, 8 * CellSize, {0, 0, 0});
    int ascent = 0, descent = 0;
    int size = fitPixelSize(&ascent, &descent);
    GlyphImage capital;
    if (size == 0 || !renderGlyph('H', size, 1.0f, &capital)) {
        *why = "the font has no usable letters";
        return false;
    }
    const float capHeight = static_cast<float>(capital.top);
    // Baseline as a fine row from the cell's top: the deepest descender keeps the bottom margin.
    const int baseline = FineCell - EdgeMargin * Fine - descent;

    std::vector<unsigned char> ink(FineCell * FineCell), grown(FineCell * FineCell);
    for (int cell = 1; cell < 64; ++cell) {
        const CellGlyph c = cellGlyph(cell);
        GlyphImage g;
        if (!renderGlyph(c.drawn, size, c.stretch, &g, c.font)) {
            *why = "the font has no glyph for character " + std::to_string(c.drawn);
            return false;
        }
        int glyphSize = size;
        if (c.width > 0) {
            glyphSize = size * c.width * Fine / g.ink.width;
            renderGlyph(c.drawn, glyphSize, c.stretch, &g, c.font);
        }
        if (g.ink.width > MaxInkWidth * Fine)
            renderGlyph(c.drawn, glyphSize, c.stretch * MaxInkWidth * Fine / g.ink.width, &g, c.font);

        std::fill(ink.begin(), ink.end(), 0);
        std::fill(grown.begin(), grown.end(), 0);
        const int left = (FineCell - g.ink.width) / 2 + c.shiftX * Fine;
        // Above the baseline the glyph keeps its shape unless it stands too tall; below, it is shortened.
        const float room = static_cast<float>(baseline - EdgeMargin * Fine);
        const float press = g.top > room ? room / g.top : 1.0f;
        for (int cy = 0; cy < FineCell; ++cy) {
            const float up = baseline - (cy + 0.5f);
            const float glyphY = g.top - (up >= 0 ? up / press : up / DescenderScale);
            for (int cx = 0; cx < FineCell; ++cx)
                if (sampleCoverage(g.ink, cx + 0.5f - left, glyphY) >= 0.5f) ink[cy * FineCell + cx] = 1;
        }
        // Grow the ink by the rim: every fine pixel within the radius of an inked one turns dark in the mask.
        const int r = static_cast<int>(OutlineRadius);
        for (int y = 0; y < FineCell; ++y)
            for (int x = 0; x < FineCell; ++x) {
                if (!ink[y * FineCell + x]) continue;
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        int gx = x + dx, gy = y + dy;
                        if (dx * dx + dy * dy > OutlineRadius * OutlineRadius) continue;
                        if (gx < 0 || gy < 0 || gx >= FineCell || gy >= FineCell) continue;
                        grown[gy * FineCell + gx] = 1;
                    }
            }
        const int cellLeft = (cell % 8) * CellSize, cellTop = (cell / 8) * CellSize;
        for (int py = 0; py < CellSize; ++py)
            for (int px = 0; px < CellSize; ++px) {
                int inked = 0, dark = 0;
                for (int sy = 0; sy < Fine; ++sy)
                    for (int sx = 0; sx < Fine; ++sx) {
                        int i = (py * Fine + sy) * FineCell + px * Fine + sx;
                        inked += ink[i];
                        dark += grown[i];
                    }
                const float n = Fine * Fine;
                float height = (baseline - (py + 0.5f) * Fine) / capHeight;
                pixelAt(*colour, cellLeft + px, cellTop + py) = inkColour(height) * (inked / n);
                float m = 1.0f - dark / n;
                pixelAt(*mask, cellLeft + px, cellTop + py) = {m, m, m};
            }
    }
    return true;
}
