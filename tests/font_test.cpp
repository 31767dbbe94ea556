// The text printer: glyph placement on the 800 x 600 raster in both window sizes and in windows of any
// shape, the codes, the state it leaves.
#include <gtest/gtest.h>

#include <SDL.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "render/font.h"
#include "render/glyphs.h"
#include "render/textcache.h"
#include "platform/bmpreader.h"
#include "render/textures.h"
#include "support/support.h"

namespace {

// The tests open and close windows freely; one extra hold on SDL's video keeps the X connection, and with
// it the GL driver, loaded to the end, so the leak checker can tell the driver's own allocations apart.
void holdVideo()
{
    static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)held;
}

// Test font pictures: every cell's glyph fills the whole cell, so a glyph's quad shows exactly where it
// lies. The mask is black over it; the colour picture gives cell c the red value 4c + 2, so the cell a
// glyph came from can be read back from the frame.
constexpr int PictureSide = 256;
constexpr int CellSide = 32;

uint8_t redOf(int cell) { return static_cast<uint8_t>(4 * cell + 2); }
constexpr uint8_t GlyphGreen = 200, GlyphBlue = 40;

// The frame's colour before any text: neither white nor black, so both passes show.
constexpr uint8_t BackR = 64, BackG = 128, BackB = 192;

GLuint makeFontPicture(bool mask)
{
    std::vector<uint8_t> texels(PictureSide * PictureSide * 3);
    for (int y = 0; y < PictureSide; ++y)
        for (int x = 0; x < PictureSide; ++x) {
            // Texture rows start with the picture's bottom row; cell rows are counted from the top.
            const int cell = (PictureSide - 1 - y) / CellSide * 8 + x / CellSide;
            uint8_t* t = &texels[(static_cast<size_t>(y) * PictureSide + x) * 3];
            t[0] = mask ? 0 : redOf(cell);
            t[1] = mask ? 0 : GlyphGreen;
            t[2] = mask ? 0 : GlyphBlue;
        }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Nearest texels: the readback sees exact colours right up to a glyph's edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, PictureSide, PictureSide, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return name;
}

bool isBackground(Rgb p) { return p.r == BackR && p.g == BackG && p.b == BackB; }

bool isGlyph(Rgb p, int cell) { return p.r == redOf(cell) && p.g == GlyphGreen && p.b == GlyphBlue; }

std::string describe(Rgb p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

// A window with the test font in the printer's texture slots and the scene state printText expects.
class PrintText : public testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        width = GetParam();
        height = width * 3 / 4;
        holdVideo();
        std::string why;
        ASSERT_TRUE(openTestWindow(width, height, &why)) << why;
        textures[TexMask] = makeFontPicture(true);
        textures[TexSchrift] = makeFontPicture(false);
        buildFont();
        glEnable(GL_TEXTURE_2D);
        glColor3f(1.0f, 1.0f, 1.0f);
        glClearColor(BackR / 255.0f, BackG / 255.0f, BackB / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void TearDown() override { closeTestWindow(); }

    // The window pixel whose centre lies at raster position (x, y) + (0.5, 0.5) pixels.
    Rgb rasterPixel(double x, double y) const
    {
        const double scale = width / 800.0;
        return readPixel(static_cast<int>(std::floor(x * scale)), static_cast<int>(std::floor(y * scale)));
    }

    // The centre of glyph k of a text printed at (x, y): past the neighbours' 7-unit overlaps.
    Rgb glyphCentre(int x, int y, int k) const { return rasterPixel(x + 25 * k + 16, y + 16); }

    int width = 0, height = 0;
};

TEST_P(PrintText, TheFirstGlyphCoversItsThirtyTwoUnitsOfTheRaster)
{
    const double scale = width / 800.0;
    printText(150, 100, "Press@space@to@begin");
    // Glyph 0 ("P", cell 16) alone covers x 150 to 175; glyph 1 starts at 175.
    for (int py = static_cast<int>(90 * scale); py < static_cast<int>(140 * scale); ++py)
        for (int px = static_cast<int>(140 * scale); px < static_cast<int>(175 * scale); ++px) {
            const double cx = (px + 0.5) / scale, cy = (py + 0.5) / scale;
            const bool inside = cx >= 150 && cx < 182 && cy >= 100 && cy < 132;
            const Rgb p = readPixel(px, py);
            ASSERT_TRUE(inside ? isGlyph(p, 16) : isBackground(p))
                << "pixel " << px << ", " << py << " is " << describe(p);
        }
    // Each glyph starts 25 units after the one before; codes 64 and up draw cell b - 64.
    const std::string text = "Press@space@to@begin";
    for (int k = 0; k < static_cast<int>(text.size()); ++k)
        EXPECT_TRUE(isGlyph(glyphCentre(150, 100, k), text[k] % 64)) << "glyph " << k;
    EXPECT_TRUE(isBackground(glyphCentre(150, 100, static_cast<int>(text.size()))));
}

TEST_P(PrintText, AGlyphAloneEndsThirtyTwoUnitsRightAndUp)
{
    const double scale = width / 800.0;
    printText(150, 100, "P");
    for (int py = static_cast<int>(90 * scale); py < static_cast<int>(140 * scale); ++py)
        for (int px = static_cast<int>(170 * scale); px < static_cast<int>(195 * scale); ++px) {
            const double cx = (px + 0.5) / scale, cy = (py + 0.5) / scale;
            const bool inside = cx < 182 && cy >= 100 && cy < 132;
            const Rgb p = readPixel(px, py);
            ASSERT_TRUE(inside ? isGlyph(p, 16) : isBackground(p))
                << "pixel " << px << ", " << py << " is " << describe(p);
        }
}

TEST_P(PrintText, CodesDrawTheirCellModuloSixtyFour)
{
    struct Case {
        const char* name;
        int byte;          // printed with "%c"; -1: the text itself
        const char* text;
        int cell;
    };
    const Case cases[] = {
        {"@",         -1, "@",  0},
        {"byte 0",     0, "",   0},
        {"A",         -1, "A",  1},
        {"byte 1",     1, "",   1},
        {"byte 5",     5, "",   5},
        {"a",         -1, "a", 33},
        {"!",         -1, "!", 33},
        {"0",         -1, "0", 48},
        {"p",         -1, "p", 48},
        {"~",         -1, "~", 62},
        {"?",         -1, "?", 63},
        {"byte 127", 127, "",  63},
        {"byte 200", 200, "",   8},  // no text uses it; it draws cell 200 mod 64 like the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glClear(GL_COLOR_BUFFER_BIT);
        if (c.byte >= 0)
            printText(300, 300, "%c", c.byte);
        else
            printText(300, 300, "%s", c.text);
        const Rgb first = glyphCentre(300, 300, 0);
        EXPECT_TRUE(isGlyph(first, c.cell)) << describe(first);
        // One glyph only: the terminating zero draws nothing.
        EXPECT_TRUE(isBackground(glyphCentre(300, 300, 1)));
    }
}

TEST_P(PrintText, ALongTextIsCutAfterTwoHundredFiftyFiveBytes)
{
    const std::string text(300, 'B');
    // Start far to the left, so glyphs 250 to 255 would fall into the window.
    const int x = 5 - 25 * 250;
    printText(x, 300, "%s", text.c_str());
    for (int k = 250; k < 255; ++k)
        EXPECT_TRUE(isGlyph(glyphCentre(x, 300, k), 2)) << "glyph " << k;
    EXPECT_TRUE(isBackground(glyphCentre(x, 300, 255)));
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PrintText, testing::Values(800, 640),
                         [](const testing::TestParamInfo<int>& size) { return "Width" + std::to_string(size.param); });


// The texts of the shape test: a line, two glyphs in the raster's corners, and a line of 32 glyphs that
// runs 12 units past its right edge.
void printShapeTexts(int width, int height)
{
    glViewport(0, 0, width, height);
    fitTextToWindow(width, height);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    printText(150, 100, "Press@space@to@begin");
    printText(0, 0, "P");
    printText(768, 568, "P");
    printText(5, 300, "%s", std::string(32, 'B').c_str());
}

// In a window of any shape the raster is the largest 4:3 rectangle in the middle: glyphs stay square, the
// margins stay empty and a text is cut at the raster's edge; where the rectangle is 800 x 600 itself, it
// holds the very bytes of an 800 x 600 window.
TEST(TextFrame, TheRasterKeepsItsShapeCentredInAWindowOfAnyShape)
{
    holdVideo();
    std::string why;
    ASSERT_TRUE(openTestWindow(800, 600, &why)) << why;
    textures[TexMask] = makeFontPicture(true);
    textures[TexSchrift] = makeFontPicture(false);
    buildFont();
    glEnable(GL_TEXTURE_2D);
    glColor3f(1.0f, 1.0f, 1.0f);
    glClearColor(BackR / 255.0f, BackG / 255.0f, BackB / 255.0f, 1.0f);
    printShapeTexts(800, 600);
    const std::vector<uint8_t> reference = readFrame(800, 600);
    closeTestWindow();

    const struct { int width, height; } shapes[] = {
        {640, 480}, {1024, 768},               // 4:3: the whole window
        {1000, 600}, {800, 750}, {1024, 600},  // the raster 800 x 600 with margins
        {1000, 400}, {400, 700}, {700, 500}, {500, 700}, {1024, 300}, {300, 768},
    };
    for (const auto& shape : shapes) {
        const int w = shape.width, h = shape.height;
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        ASSERT_TRUE(openTestWindow(w, h, &why)) << why;
        textures[TexMask] = makeFontPicture(true);
        textures[TexSchrift] = makeFontPicture(false);
        buildFont();
        glEnable(GL_TEXTURE_2D);
        glColor3f(1.0f, 1.0f, 1.0f);
        glClearColor(BackR / 255.0f, BackG / 255.0f, BackB / 255.0f, 1.0f);
        // The lines compiled for another shape are drawn no more once the shape has changed.
        buildTextCache();
        printShapeTexts(w + 200, h);
        printShapeTexts(w, h);

        const double scale = std::min(w / 800.0, h / 600.0);
        const int frameW = static_cast<int>(std::lround(800 * scale));
        const int frameH = static_cast<int>(std::lround(600 * scale));
        const int left = (w - frameW) / 2, bottom = (h - frameH) / 2;
        const int right = left + frameW, top = bottom + frameH;  // one past the raster's last pixel

        // The corner glyphs touch the raster's corners and no further: the margins are empty.
        EXPECT_TRUE(isGlyph(readPixel(left, bottom), 16));
        EXPECT_TRUE(isGlyph(readPixel(right - 1, top - 1), 16));
        if (left > 0) {
            EXPECT_TRUE(isBackground(readPixel(left - 1, bottom)));
        }
        if (bottom > 0) {
            EXPECT_TRUE(isBackground(readPixel(left, bottom - 1)));
        }
        if (right < w) {
            EXPECT_TRUE(isBackground(readPixel(right, top - 1)));
            // The long line is cut at the raster's edge, not at the window's.
            EXPECT_TRUE(isGlyph(readPixel(right - 1, bottom + static_cast<int>(316 * scale)), 2));
            EXPECT_TRUE(isBackground(readPixel(right, bottom + static_cast<int>(316 * scale))));
        }
        if (top < h) {
            EXPECT_TRUE(isBackground(readPixel(right - 1, top)));
        }

        // The corner glyph is as wide as it is tall: 32 units on both sides.
        int glyphW = 0, glyphH = 0;
        while (glyphW < w && isGlyph(readPixel(left + glyphW, bottom), 16))
            ++glyphW;
        while (glyphH < h && isGlyph(readPixel(left, bottom + glyphH), 16))
            ++glyphH;
        EXPECT_NEAR(glyphW, 32 * scale, 1.0);
        EXPECT_NEAR(glyphH, 32 * scale, 1.0);

        if (frameW == 800 && frameH == 600) {
            const std::vector<uint8_t> frame = readFrame(w, h);
            size_t differing = 0;
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800 * 3; ++x)
                    differing += frame[(static_cast<size_t>(y + bottom) * w + left) * 3 + x] !=
                                 reference[static_cast<size_t>(y) * 800 * 3 + x];
            EXPECT_EQ(differing, 0u) << "colour bytes of the raster differ from an 800 x 600 window's";
        }
        deleteTextCache();
        closeTestWindow();
    }
    fitTextToWindow(800, 600);  // the next test in this process finds the raster as it always was
}

// Everything printText may change, read back from GL.
struct PrinterState {
    GLboolean depthTest, lighting, blend;
    GLint listBase, matrixMode, blendSrc, blendDst, boundTexture;
    GLdouble projection[16], modelview[16];
};

PrinterState readState()
{
    PrinterState s{};
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.blend = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_LIST_BASE, &s.listBase);
    glGetIntegerv(GL_MATRIX_MODE, &s.matrixMode);
    glGetIntegerv(GL_BLEND_SRC, &s.blendSrc);
    glGetIntegerv(GL_BLEND_DST, &s.blendDst);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.boundTexture);
    glGetDoublev(GL_PROJECTION_MATRIX, s.projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, s.modelview);
    return s;
}

void expectSameMatrices(const PrinterState& a, const PrinterState& b)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(a.projection[i], b.projection[i]) << "projection element " << i;
        EXPECT_EQ(a.modelview[i], b.modelview[i]) << "modelview element " << i;
    }
}

class PrinterStateTest : public testing::Test {
protected:
    void SetUp() override
    {
        holdVideo();
        std::string why;
        ASSERT_TRUE(openTestWindow(640, 480, &why)) << why;
        textures[TexMask] = makeFontPicture(true);
        textures[TexSchrift] = makeFontPicture(false);
        buildFont();
        glEnable(GL_TEXTURE_2D);
        // The opposite of what the printer leaves, with the game's own projection and a moved model-view.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glListBase(7);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, 640.0 / 480.0, 0.1, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(1.0f, -2.0f, -11.0f);
        glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    void TearDown() override { closeTestWindow(); }
};

TEST_F(PrinterStateTest, BuildingTheFontGivesOneHundredTwentyEightConsecutiveListsAndDrawsNothing)
{
    EXPECT_EQ(fontBase2, fontBase + 64);
    for (uint32_t i = 0; i < 128; ++i)
        EXPECT_TRUE(glIsList(fontBase + i)) << "list " << i;
    // The lists were compiled only: the model-view matrix is untouched by their translations.
    const PrinterState s = readState();
    GLdouble expected[16];
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(1.0f, -2.0f, -11.0f);
    glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
    glGetDoublev(GL_MODELVIEW_MATRIX, expected);
    glPopMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(s.modelview[i], expected[i]);
}

TEST_F(PrinterStateTest, AfterATextDepthAndLightAreOnAndBlendingIsOff)
{
    for (const char* text : {"Press@space@to@begin", ""}) {
        SCOPED_TRACE(*text ? text : "empty text");
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glEnable(GL_BLEND);
        const PrinterState before = readState();
        printText(150, 100, "%s", text);
        const PrinterState after = readState();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_TRUE(after.depthTest);
        EXPECT_TRUE(after.lighting);
        EXPECT_FALSE(after.blend);
        EXPECT_EQ(after.listBase, 7);
        EXPECT_EQ(after.matrixMode, GL_MODELVIEW);
        // The exit sign relies on the additive blend function left here.
        EXPECT_EQ(after.blendSrc, GL_ONE);
        EXPECT_EQ(after.blendDst, GL_ONE);
        EXPECT_EQ(after.boundTexture, static_cast<GLint>(textures[TexSchrift]));
        expectSameMatrices(before, after);
    }
}

TEST_F(PrinterStateTest, ANullFormatChangesNothing)
{
    glClearColor(BackR / 255.0f, BackG / 255.0f, BackB / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const PrinterState before = readState();
    printText(150, 100, nullptr);
    const PrinterState after = readState();
    EXPECT_EQ(after.depthTest, before.depthTest);
    EXPECT_EQ(after.lighting, before.lighting);
    EXPECT_EQ(after.blend, before.blend);
    EXPECT_EQ(after.listBase, before.listBase);
    EXPECT_EQ(after.blendSrc, before.blendSrc);
    EXPECT_EQ(after.blendDst, before.blendDst);
    EXPECT_EQ(after.boundTexture, before.boundTexture);
    expectSameMatrices(before, after);
    for (int x = 100; x < 240; x += 7)
        EXPECT_TRUE(isBackground(readPixel(x, 90))) << "pixel " << x;
}

// A font whose pictures draw nothing (the mask white, the colours black) but for one texel of one of them,
// at texel (x, y) of the texture (rows from the picture's bottom): the glyphs that can reach that texel
// draw, the rest are left out.
struct Speck {
    bool inMask;
    int x, y;
    int cell;
    bool blank;
    const char* where;
};

GLuint makeBlankPicture(bool mask, const Speck* speck)
{
    std::vector<uint8_t> texels(PictureSide * PictureSide * 3, mask ? 255 : 0);
    if (speck && speck->inMask == mask) {
        uint8_t* t = &texels[(static_cast<size_t>(speck->y) * PictureSide + static_cast<size_t>(speck->x)) * 3];
        t[1] = mask ? 254 : 1;   // one channel a step off
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, PictureSide, PictureSide, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    return name;
}

TEST_F(PrinterStateTest, AGlyphIsLeftOutOnlyWhenNoTexelThatFilteringReachesFromItsCellShows)
{
    // Cell 9 is column 1, row 1 from the top: texels 32 to 63 across, rows 192 to 223.
    const Speck specks[] = {
        {true,  40, 200, 9, false, "inside the cell, in the mask"},
        {false, 40, 200, 9, false, "inside the cell, in the colours"},
        {true,  31, 200, 9, false, "one texel left of the cell"},
        {true,  30, 200, 9, true,  "two texels left of the cell"},
        {true,  64, 200, 9, false, "one texel right of the cell"},
        {false, 40, 224, 9, false, "one texel above the cell"},
        {false, 40, 191, 9, false, "one texel below the cell"},
        {true,  40, 189, 9, true,  "three texels below the cell"},
        {true,  255, 230, 0, false, "across the left edge of the picture from cell 0"},
        {false, 10, 0, 0, false, "across the top edge of the picture from cell 0"},
        {true,  10, 0, 56, false, "inside cell 56, the bottom left one"},
        {true,  10, 0, 1, true,  "far from cell 1"},
    };
    for (const Speck& speck : specks) {
        SCOPED_TRACE(speck.where);
        textures[TexMask] = makeBlankPicture(true, &speck);
        textures[TexSchrift] = makeBlankPicture(false, &speck);
        deleteFont();
        buildFont();
        EXPECT_EQ(glyphDrawsNothing(speck.cell), speck.blank);
        EXPECT_EQ(glyphDrawsNothing(speck.cell + 64), speck.blank);   // the second block of codes
        int drawing = 0;
        for (int c = 0; c < 64; ++c)
            drawing += !glyphDrawsNothing(c);
        EXPECT_GE(drawing, 1);   // every speck reaches the cell it lies in
        EXPECT_LE(drawing, 4);                     // and at most the cells around its corner
    }
    // With no speck at all every glyph is left out; with the test font's full cells none is.
    textures[TexMask] = makeBlankPicture(true, nullptr);
    textures[TexSchrift] = makeBlankPicture(false, nullptr);
    deleteFont();
    buildFont();
    for (int c = 0; c < 64; ++c)
        EXPECT_TRUE(glyphDrawsNothing(c)) << "cell " << c;
    textures[TexMask] = makeFontPicture(true);
    textures[TexSchrift] = makeFontPicture(false);
    deleteFont();
    buildFont();
    for (int c = 0; c < 64; ++c)
        EXPECT_FALSE(glyphDrawsNothing(c)) << "cell " << c;
}

TEST_F(PrinterStateTest, TheGamesFontLeavesOutTheSpaceAndNoLetter)
{
    // The game's own pictures, uploaded as the game uploads them.
    for (int i : {TexMask, TexSchrift}) {
        RgbImage* image = readBmp(TextureSet[i]);
        ASSERT_NE(image, nullptr) << TextureSet[i];
        glGenTextures(1, &textures[i]);
        glBindTexture(GL_TEXTURE_2D, textures[i]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image->width, image->height, GL_RGB, GL_UNSIGNED_BYTE, image->pixels);
        freeRgbImage(image);
    }
    deleteFont();
    buildFont();
    EXPECT_TRUE(glyphDrawsNothing('@'));
    for (const char* text : {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789~`|I{}"})
        for (const char* c = text; *c; ++c)
            EXPECT_FALSE(glyphDrawsNothing(*c)) << *c;
}

}  // namespace
