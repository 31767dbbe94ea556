// FreeType access: one library and the two faces (display and text) for the generator's whole run.
#include "tools/assets/glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

namespace {

// Turns font outlines into coverage maps. openFont starts the shared library on first use and
// fills one face slot; renderGlyph draws a single character from a slot, and renderLine places
// several of those on one baseline. Both depend on the faces held here, so openFont must come
// first. The results are copied into the caller's buffers and outlive closeFont.
FT_Library library = nullptr;
FT_Face faces[2] = {nullptr, nullptr};  // by GlyphFont

}  // namespace

float sampleCoverage(const Coverage& c, float x, float y)
{
    // The shift puts pixel centres on whole numbers: x = 2.5 becomes 2.0 and reads pixel 2 alone,
    // while x = 3.0 becomes 2.5 and blends pixels 2 and 3 equally.
    x -= 0.5f;
    y -= 0.5f;
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float tx = x - fx, ty = y - fy;
    float a = coverageAt(c, x0, y0), b = coverageAt(c, x0 + 1, y0);
    float d = coverageAt(c, x0, y0 + 1), e = coverageAt(c, x0 + 1, y0 + 1);
    float top = a + (b - a) * tx, bottom = d + (e - d) * tx;
    return top + (bottom - top) * ty;
}

bool openFont(const char* path, std::string* why, GlyphFont which)
{
    if (!library && FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        *why = "FreeType cannot start";
        return false;
    }
    // The old face goes before the new one is read, so a failed reopen leaves this slot null and
    // renderGlyph returns false for it.
    if (faces[which]) FT_Done_Face(faces[which]);
    faces[which] = nullptr;
    if (FT_New_Face(library, path, 0, &faces[which]) != 0) {
        faces[which] = nullptr;
        *why = std::string("cannot read the font ") + path;
        return false;
    }
    return true;
}

void closeFont()
{
    // Faces belong to the library and must be released before it. Nulling the pointers makes a
    // second call harmless.
    for (FT_Face& f : faces) {
        if (f) FT_Done_Face(f);
        f = nullptr;
    }
    if (library) FT_Done_FreeType(library);
    library = nullptr;
}

bool renderGlyph(uint32_t codePoint, int pixelSize, float squeezeX, GlyphImage* out, GlyphFont which)
{
    FT_Face face = faces[which];
    if (!face) return false;
    FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0) return false;
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    FT_Matrix m;
    // 16.16 fixed point: a squeeze of 0.5 becomes 32768. The transform narrows the advance along
    // with the outline.
    m.xx = static_cast<FT_Fixed>(std::lround(squeezeX * 65536.0f));
    m.xy = 0;
    m.yx = 0;
    m.yy = 0x10000;
    FT_Set_Transform(face, &m, nullptr);
    // No hinting: the shapes are drawn large and scaled down, and unhinted outlines stay the same everywhere.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    out->ink.width = static_cast<int>(bm.width);
    out->ink.height = static_cast<int>(bm.rows);
    out->ink.value.assign(static_cast<size_t>(bm.width) * bm.rows, 0.0f);
    // Source rows are pitch bytes apart, which may include padding; the copy is packed at the
    // glyph's width.
    for (unsigned y = 0; y < bm.rows; ++y)
        for (unsigned x = 0; x < bm.width; ++x)
            out->ink.value[y * bm.width + x] = bm.buffer[y * bm.pitch + x] / 255.0f;
    out->left = face->glyph->bitmap_left;
    out->top = face->glyph->bitmap_top;
    out->advance = face->glyph->advance.x / 64.0f;
    FT_Set_Transform(face, nullptr, nullptr);
    return true;
}

Coverage renderLine(const char* text, int pixelSize, int* baseline)
{
    FT_Face face = faces[DisplayFont];
    FT_Set_Pixel_Sizes(face, 0, pixelSize);
    int ascent = static_cast<int>(std::ceil(face->size->metrics.ascender / 64.0));
    int descent = static_cast<int>(std::ceil(-face->size->metrics.descender / 64.0));
    std::vector<GlyphImage> glyphs;
    float pen = 0;
    std::vector<float> pens;
    for (const char* p = text; *p; ++p) {
        GlyphImage g;
        // The cast keeps bytes above 127 from turning into huge code points. A character without a
        // glyph is dropped and takes no space.
        if (!renderGlyph(static_cast<unsigned char>(*p), pixelSize, 1.0f, &g)) continue;
        pens.push_back(pen);
        pen += g.advance;
        glyphs.push_back(std::move(g));
    }
    Coverage line;
    line.width = static_cast<int>(std::ceil(pen)) + 2;
    line.height = ascent + descent;
    line.value.assign(static_cast<size_t>(line.width) * line.height, 0.0f);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphImage& g = glyphs[i];
        // Row ascent is the baseline: with ascent 12, a glyph whose top is 10 starts at row 2.
        int ox = static_cast<int>(std::lround(pens[i])) + g.left, oy = ascent - g.top;
        for (int y = 0; y < g.ink.height; ++y)
            for (int x = 0; x < g.ink.width; ++x) {
                int lx = ox + x, ly = oy + y;
                if (lx < 0 || ly < 0 || lx >= line.width || ly >= line.height) continue;
                float& v = line.value[static_cast<size_t>(ly) * line.width + lx];
                // Neighbouring glyphs may overlap, so their ink adds up, capped at full coverage.
                v = std::min(1.0f, v + coverageAt(g.ink, x, y));
            }
    }
    *baseline = ascent;
    return line;
}
