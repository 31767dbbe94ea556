// The bitmap font's 128 glyph lists and the two passes that draw a line of them over the 800 x 600 raster.
#include "render/glyphs.h"

#include <GL/gl.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "render/textures.h"

uint32_t fontBase = 0;
uint32_t fontBase2 = 0;

namespace {

constexpr int GlyphCount = 64;      // cells of the 8 x 8 grid in each font picture
constexpr int GlyphsPerRow = 8;
constexpr float CellSide = 0.125f;  // one cell in texture coordinates
constexpr int GlyphSize = 32;       // raster units
constexpr int GlyphAdvance = 25;    // the pen moves less than a glyph: neighbours overlap by 7 units

constexpr int RasterWidth = 800;
constexpr int RasterHeight = 600;

// The raster's rectangle in the viewport, in pixels; fitted is false when it is the whole viewport.
struct TextFrame {
    bool fitted;
    int x, y, width, height;
};

TextFrame frame = {};

// Glyph cells that draw nothing: the mask white and the colours black over the whole cell and the ring of
// texels around it that linear filtering reaches from inside the cell. Such a glyph (the space) leaves every
// pixel as it was in both passes, so it is left out.
bool blankGlyph[GlyphCount];

// Whether every texel of the picture's rectangle [x0, x1) x [y0, y1), taken round the edges as the repeat
// wrap takes it, is `blank`.
bool allTexels(const std::vector<uint8_t>& rgb, int width, int height, int x0, int x1, int y0, int y1,
               uint8_t blank)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const size_t at = (static_cast<size_t>((y % height + height) % height) * static_cast<size_t>(width) +
                               static_cast<size_t>((x % width + width) % width)) * 3;
            if (rgb[at] != blank || rgb[at + 1] != blank || rgb[at + 2] != blank)
                return false;
        }
    return true;
}

// The first level of the bound texture as RGB, read back from GL; false when it has no texels.
bool readTexture(uint32_t texture, std::vector<uint8_t>* rgb, int* width, int* height)
{
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, height);
    if (*width <= 0 || *height <= 0)
        return false;
    rgb->assign(static_cast<size_t>(*width) * static_cast<size_t>(*height) * 3, 0);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb->data());
    glPopClientAttrib();
    return true;
}

// Finds the blank cells in the two font textures as GL holds them (at start-up: it allocates).
void findBlankGlyphs()
{
    for (bool& blank : blankGlyph)
        blank = false;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    std::vector<uint8_t> mask, colours;
    int width = 0, height = 0, colourWidth = 0, colourHeight = 0;
    const bool read = readTexture(textures[TexMask], &mask, &width, &height) &&
                      readTexture(textures[TexSchrift], &colours, &colourWidth, &colourHeight);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    if (!read)
        return;
    for (int c = 0; c < GlyphCount; ++c) {
        // The cell's texels, rounded out, and one more all round.
        auto ring = [c](int w, int h, int* x0, int* x1, int* y0, int* y1) {
            const int column = c % GlyphsPerRow, row = c / GlyphsPerRow;  // row 0 is the picture's top
            *x0 = column * w / GlyphsPerRow - 1;
            *x1 = ((column + 1) * w + GlyphsPerRow - 1) / GlyphsPerRow + 1;
            *y0 = h - ((row + 1) * h + GlyphsPerRow - 1) / GlyphsPerRow - 1;
            *y1 = h - row * h / GlyphsPerRow + 1;
        };
        int x0, x1, y0, y1, cx0, cx1, cy0, cy1;
        ring(width, height, &x0, &x1, &y0, &y1);
        ring(colourWidth, colourHeight, &cx0, &cx1, &cy0, &cy1);
        blankGlyph[c] = allTexels(mask, width, height, x0, x1, y0, y1, 255) &&
                        allTexels(colours, colourWidth, colourHeight, cx0, cx1, cy0, cy1, 0);
    }
}

// One glyph's quad with its left edge at pen, inside glBegin(GL_QUADS).
void emitGlyph(int cell, int pen)
{
    const float s0 = static_cast<float>(cell % GlyphsPerRow) * CellSide;
    const float s1 = s0 + CellSide;
    const float t1 = 1.0f - static_cast<float>(cell / GlyphsPerRow) * CellSide;  // row 0 is the picture's top
    const float t0 = t1 - CellSide;
    // Text is drawn unlit in white, the colour current whenever it is printed. Given here, the colour
    // is stored with the list's vertices: taken from the current colour instead, every glyph costs
    // Mesa's software renderer some ten times as much once lit drawing has come before it.
    glColor3f(1.0f, 1.0f, 1.0f);
    glTexCoord2f(s0, t0);
    glVertex2i(pen, 0);
    glTexCoord2f(s1, t0);
    glVertex2i(pen + GlyphSize, 0);
    glTexCoord2f(s1, t1);
    glVertex2i(pen + GlyphSize, GlyphSize);
    glTexCoord2f(s0, t1);
    glVertex2i(pen, GlyphSize);
}

// Compiles cells 0 to 63 into lists base to base + 63; a blank one only moves the pen.
void compileGlyphs(uint32_t base)
{
    for (int c = 0; c < GlyphCount; ++c) {
        glNewList(base + static_cast<uint32_t>(c), GL_COMPILE);
        if (!blankGlyph[c]) {
            glBegin(GL_QUADS);
            emitGlyph(c, 0);
            glEnd();
        }
        glTranslated(GlyphAdvance, 0.0, 0.0);
        glEndList();
    }
}

// One pass over the text from the pen at (x, y): one glyph list per byte, or all its glyphs as one run
// of quads. The integer pen positions make both place every vertex on the same spot of the raster.
void drawPass(int x, int y, const char* text, int length, bool batched, float scale)
{
    glLoadIdentity();
    glTranslated(x, y, 0.0);
    if (scale != 1.0f)
        glScalef(scale, scale, 1.0f);
    if (!batched) {
        glCallLists(length, GL_BYTE, text);
        return;
    }
    glBegin(GL_QUADS);
    for (int i = 0; i < length; ++i) {
        const int cell = text[i] % GlyphCount;
        if (!glyphDrawsNothing(cell))
            emitGlyph(cell, GlyphAdvance * i);
    }
    glEnd();
}

}  // namespace

void buildFont()
{
    findBlankGlyphs();
    fontBase = glGenLists(GlyphCount);
    compileGlyphs(fontBase);
    fontBase2 = glGenLists(GlyphCount);
    // Codes 64 to 127 reach the second block only through fontBase, so the two blocks must touch.
    // Should a driver place them apart, take one block of 128 instead.
    if (fontBase2 != fontBase + GlyphCount) {
        glDeleteLists(fontBase, GlyphCount);
        glDeleteLists(fontBase2, GlyphCount);
        fontBase = glGenLists(2 * GlyphCount);
        fontBase2 = fontBase + GlyphCount;
        compileGlyphs(fontBase);
    }
    compileGlyphs(fontBase2);
}

bool glyphDrawsNothing(int code)
{
    return blankGlyph[((code % GlyphCount) + GlyphCount) % GlyphCount];
}

void setTextFrame(int width, int height)
{
    // In 64 bits: a window's sides are far below the bound, but the products need not be.
    const long long wide = static_cast<long long>(width) * RasterHeight;
    const long long tall = static_cast<long long>(height) * RasterWidth;
    frame = TextFrame{};
    if (width <= 0 || height <= 0 || wide == tall)
        return;  // a 4:3 viewport is the raster, drawn exactly as it always was
    frame.fitted = true;
    if (wide > tall) {
        frame.height = height;
        frame.width = static_cast<int>((tall + RasterHeight / 2) / RasterHeight);
    } else {
        frame.width = width;
        frame.height = static_cast<int>((wide + RasterWidth / 2) / RasterWidth);
    }
    frame.x = (width - frame.width) / 2;
    frame.y = (height - frame.height) / 2;
}

WindowRect textWindowRect(int x, int y, int length, float scale)
{
    if (length <= 0)
        return {0, 0, 0, 0};
    int view[4];
    glGetIntegerv(GL_VIEWPORT, view);
    const double left = frame.fitted ? frame.x : view[0];
    const double bottom = frame.fitted ? frame.y : view[1];
    const double xScale = (frame.fitted ? frame.width : view[2]) / static_cast<double>(RasterWidth);
    const double yScale = (frame.fitted ? frame.height : view[3]) / static_cast<double>(RasterHeight);
    const int x0 = static_cast<int>(std::floor(left + x * xScale));
    const double width = textWidth(length) * static_cast<double>(scale);
    const int x1 = static_cast<int>(std::ceil(left + (x + width) * xScale));
    const int y0 = static_cast<int>(std::floor(bottom + y * yScale));
    const int y1 = static_cast<int>(std::ceil(bottom + (y + GlyphSize * static_cast<double>(scale)) * yScale));
    return {x0, y0, x1 - x0, y1 - y0};
}

int textWidth(int length)
{
    return GlyphAdvance * (length - 1) + GlyphSize;
}

int centredTextX(int length, float scale)
{
    const float width = static_cast<float>(textWidth(length)) * scale;
    return static_cast<int>((RasterWidth - width) / 2.0f);
}

void drawText(int x, int y, const char* text, int length, bool batched, float scale)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    // The raster keeps its shape in a window of any other: the text goes into the 4:3 rectangle in the
    // middle, and is cut at its edges as it is at the window's edges in a 4:3 one.
    if (frame.fitted) {
        glPushAttrib(GL_VIEWPORT_BIT);
        glViewport(frame.x, frame.y, frame.width, frame.height);
    }

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, RasterWidth, 0.0, RasterHeight, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();

    // First the mask darkens the glyph shapes in the frame, then the glyph colours are added on top.
    // The batched passes call no list, so the list base is left alone.
    glBindTexture(GL_TEXTURE_2D, textures[TexMask]);
    if (!batched) {
        glPushAttrib(GL_LIST_BIT);
        glListBase(fontBase);
    }
    glBlendFunc(GL_DST_COLOR, GL_ZERO);
    drawPass(x, y, text, length, batched, scale);

    glBindTexture(GL_TEXTURE_2D, textures[TexSchrift]);
    glBlendFunc(GL_ONE, GL_ONE);
    drawPass(x, y, text, length, batched, scale);
    if (!batched)
        glPopAttrib();

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();

    if (frame.fitted)
        glPopAttrib();
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
}

void deleteFont()
{
    if (fontBase) {
        glDeleteLists(fontBase, GlyphCount);
        glDeleteLists(fontBase2, GlyphCount);
    }
    fontBase = fontBase2 = 0;
}
