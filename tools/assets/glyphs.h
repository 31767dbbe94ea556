// Glyph shapes drawn by FreeType from the build's TrueType font, as coverage maps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Coverage {
    int width = 0;
    int height = 0;
    std::vector<float> value;  // 0 (empty) .. 1 (inked), row 0 is the top
};

inline float coverageAt(const Coverage& c, int x, int y)
{
    if (x < 0 || y < 0 || x >= c.width || y >= c.height) return 0.0f;
    return c.value[static_cast<size_t>(y) * c.width + x];
}

// Bilinear sample at pixel coordinates (pixel centres at +0.5); 0 outside.
float sampleCoverage(const Coverage& c, float x, float y);

struct GlyphImage {
    Coverage ink;       // tight box around the glyph's ink
    int left = 0;       // pen position to the ink's left edge, pixels
    int top = 0;        // baseline to the ink's top edge, pixels, upwards
    float advance = 0;  // pen advance, pixels
};

// The two faces the generator draws with: the letters of the spheres, the exit sign and the review labels,
// and the bitmap font's text, whose glyphs all share one fixed advance.
enum GlyphFont { DisplayFont, TextFont };

// Opens a font for the calls below. False, with the reason in *why, when FreeType cannot read it.
bool openFont(const char* path, std::string* why, GlyphFont which = DisplayFont);
// Closes every open font.
void closeFont();

// Draws one character at the given pixel size, scaled horizontally by squeezeX (1 = as designed).
// False when the font has no glyph for it.
bool renderGlyph(uint32_t codePoint, int pixelSize, float squeezeX, GlyphImage* out, GlyphFont which = DisplayFont);

// Draws a line of ASCII text; *baseline receives the baseline's row in the result.
Coverage renderLine(const char* text, int pixelSize, int* baseline);
