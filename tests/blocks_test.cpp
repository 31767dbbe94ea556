// The block lists: consecutive names, each face of each block where the board needs it, the additive exit sign.
#include <gtest/gtest.h>

#include <SDL.h>
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "render/blocks.h"
#include "render/font.h"
#include "render/glyphs.h"
#include "render/textures.h"
#include "shell/scene.h"
#include "support/support.h"

namespace {

// The tests open and close windows freely; one extra hold on SDL's video keeps the X connection, and with
// it the GL driver, loaded to the end, so the leak checker can tell the driver's own allocations apart.
void holdVideo()
{
    static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)held;
}

GLuint makeTexture(int width, int height, const std::vector<uint8_t>& rgb)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return name;
}

// The exit picture of these tests: its left half black, its right half green.
constexpr uint8_t SignGreen = 120;
GLuint makeExitPicture()
{
    std::vector<uint8_t> rgb;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            rgb.insert(rgb.end(), {0, static_cast<uint8_t>(x < 2 ? 0 : SignGreen), 0});
    return makeTexture(4, 4, rgb);
}

class BlockLists : public testing::Test {
protected:
    void SetUp() override
    {
        holdVideo();
        std::string why;
        ASSERT_TRUE(openTestWindow(100, 100, &why)) << why;
        textures[TexExit] = makeExitPicture();
        glEnable(GL_TEXTURE_2D);
        glColor3f(1.0f, 1.0f, 1.0f);
        buildFont();
        buildBlockLists();
    }

    void TearDown() override { closeTestWindow(); }
};

TEST_F(BlockLists, FiveConsecutiveNamesAfterTheGlyphsAndOneDeletionForAll)
{
    EXPECT_EQ(wallList, floorList + 1);
    EXPECT_EQ(stoneList, floorList + 2);
    EXPECT_EQ(exitList, floorList + 3);
    EXPECT_EQ(holeList, floorList + 4);
    for (uint32_t list = floorList; list < floorList + 5; ++list)
        EXPECT_TRUE(glIsList(list)) << "list " << list;

    // The release forgets the names, so they are kept here to look for afterwards.
    const uint32_t glyphs = fontBase;
    const uint32_t blocks = floorList;
    releaseScene();
    for (uint32_t i = 0; i < 128; ++i)
        EXPECT_FALSE(glIsList(glyphs + i)) << "glyph list " << i;
    for (uint32_t list = blocks; list < blocks + 5; ++list)
        EXPECT_FALSE(glIsList(list)) << "block list " << list;
    EXPECT_EQ(fontBase, 0u);
    EXPECT_EQ(floorList, 0u);
}

// One vertex as GL's feedback mode reports it, turned back into model space, with the normal the
// lighting gave it.
struct Seen {
    float x, y, z, s, t;
    std::array<int, 3> normal;
};

// The model is drawn at a quarter of its size into a 400 x 400 viewport, so window coordinates turn back
// into model coordinates exactly.
constexpr float Shrink = 0.25f;
constexpr int Viewport = 400;

// Three coloured lights along +x, +y and +z (or -x, -y, -z): each vertex's colour is its normal's share
// of each direction, clamped at 0.
void lightAlongAxes(float sign)
{
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const float none[4] = {0, 0, 0, 1};
    const float white[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    for (int i = 0; i < 3; ++i) {
        float colour[4] = {0, 0, 0, 1};
        float direction[4] = {0, 0, 0, 0};
        colour[i] = 1;
        direction[i] = sign;
        glLightfv(GL_LIGHT0 + i, GL_AMBIENT, none);
        glLightfv(GL_LIGHT0 + i, GL_SPECULAR, none);
        glLightfv(GL_LIGHT0 + i, GL_DIFFUSE, colour);
        glLightfv(GL_LIGHT0 + i, GL_POSITION, direction);
        glEnable(GL_LIGHT0 + i);
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
}

// Calls the list in feedback mode and returns every vertex of every polygon it drew, with its lit colour.
std::vector<std::array<float, 10>> feedbackOf(uint32_t list)
{
    glViewport(0, 0, Viewport, Viewport);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(Shrink, Shrink, Shrink);
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glCallList(list);
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<std::array<float, 10>> vertices;  // x, y, z, r, g, b, s, t (a and the texture's r, q dropped)
    for (GLint i = 0; i < used;) {
        const GLfloat token = buffer[i++];
        EXPECT_EQ(token, GL_POLYGON_TOKEN);
        if (token != GL_POLYGON_TOKEN)
            break;
        const int n = static_cast<int>(buffer[i++]);
        for (int v = 0; v < n; ++v, i += 11) {
            const GLfloat* f = &buffer[i];
            vertices.push_back({f[0], f[1], f[2], f[3], f[4], f[5], f[7], f[8], 0, 0});
        }
    }
    return vertices;
}

// Every distinct vertex the list draws, each with its position, texture coordinate and normal.
std::vector<Seen> seenVertices(uint32_t list)
{
    lightAlongAxes(1.0f);
    const auto plus = feedbackOf(list);
    lightAlongAxes(-1.0f);
    const auto minus = feedbackOf(list);
    glDisable(GL_LIGHTING);
    EXPECT_EQ(plus.size(), minus.size());
    std::vector<Seen> seen;
    for (size_t i = 0; i < plus.size() && i < minus.size(); ++i) {
        const auto& p = plus[i];
        Seen v;
        v.x = (p[0] / (Viewport / 2.0f) - 1.0f) / Shrink;
        v.y = (p[1] / (Viewport / 2.0f) - 1.0f) / Shrink;
        v.z = (p[2] * 2.0f - 1.0f) / Shrink;
        v.s = p[6];
        v.t = p[7];
        for (int c = 0; c < 3; ++c)
            v.normal[c] = static_cast<int>(std::lround(p[3 + c] - minus[i][3 + c]));
        bool known = false;
        for (const Seen& w : seen)
            known = known || (std::fabs(w.x - v.x) < 1e-4f && std::fabs(w.y - v.y) < 1e-4f &&
                              std::fabs(w.z - v.z) < 1e-4f && w.normal == v.normal);
        if (!known)
            seen.push_back(v);
    }
    return seen;
}

bool near(float a, float b) { return std::fabs(a - b) < 1e-4f; }

// Whether a face's vertex lies on its left or bottom edge seen from outside the block, y up; a top face
// is seen from above with the back edge (z = -0.5) at the bottom.
bool onLowS(const Seen& v)
{
    if (v.normal[1] == 1) return near(v.x, -0.5f);
    if (v.normal[2] == 1) return near(v.x, -0.5f);
    if (v.normal[0] == -1) return near(v.z, -0.5f);
    return near(v.z, 0.5f);  // right face, x = 0.5
}

bool onLowT(const Seen& v, float yBottom)
{
    if (v.normal[1] == 1) return near(v.z, -0.5f);
    return near(v.y, yBottom);
}

TEST_F(BlockLists, EveryFaceLiesOnItsBlocksSideFacingOutwardWithItsTextureUpright)
{
    struct Block {
        const char* name;
        uint32_t list;
        float bottom, top;  // the block's extent in y
        size_t faces;       // top, front, left, right; the hole only its bottom
        float sideRepeat;   // how often the side faces repeat the texture upwards
    };
    const Block blocks[] = {
        {"floor", floorList, -1.0f, 0.0f, 4, 1.0f},
        {"wall",  wallList,  -1.0f, 1.0f, 4, 2.0f},
        {"stone", stoneList,  0.0f, 1.0f, 4, 1.0f},
        {"hole",  holeList,  -1.0f, -1.0f, 1, 1.0f},
    };
    const std::array<int, 3> sides[] = {{0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {1, 0, 0}};
    for (const Block& b : blocks) {
        SCOPED_TRACE(b.name);
        const std::vector<Seen> seen = seenVertices(b.list);
        EXPECT_EQ(seen.size(), 4 * b.faces);
        for (size_t f = 0; f < b.faces; ++f) {
            const std::array<int, 3> normal = sides[f];
            SCOPED_TRACE("face with normal " + std::to_string(normal[0]) + ", " + std::to_string(normal[1]) +
                         ", " + std::to_string(normal[2]));
            int corners = 0;
            for (const Seen& v : seen) {
                if (v.normal != normal)
                    continue;
                ++corners;
                // On the block's outer side the normal points to.
                const float along = normal[1] == 1 ? v.y : normal[2] == 1 ? v.z : v.x;
                const float side = normal[1] == 1 ? b.top : normal[2] == 1 ? 0.5f : 0.5f * normal[0];
                EXPECT_FLOAT_EQ(along, side);
                EXPECT_TRUE(near(std::fabs(v.x), 0.5f) && near(std::fabs(v.z), 0.5f) &&
                            (near(v.y, b.bottom) || near(v.y, b.top)))
                    << "a corner of the block: " << v.x << ", " << v.y << ", " << v.z;
                // The texture's corners on the face's corners, upright, repeated on a wall's sides.
                const float tTop = normal[1] == 1 ? 1.0f : b.sideRepeat;
                EXPECT_FLOAT_EQ(v.s, onLowS(v) ? 0.0f : 1.0f) << v.x << ", " << v.y << ", " << v.z;
                EXPECT_FLOAT_EQ(v.t, onLowT(v, b.bottom) ? 0.0f : tTop) << v.x << ", " << v.y << ", " << v.z;
            }
            EXPECT_EQ(corners, 4);
        }
    }
}

TEST_F(BlockLists, TheExitSignLeansBackFromTheFloorsFrontEdge)
{
    const std::vector<Seen> seen = seenVertices(exitList);
    ASSERT_EQ(seen.size(), 4u);
    for (const Seen& v : seen) {
        EXPECT_TRUE(near(std::fabs(v.x), 0.5f));
        EXPECT_TRUE((near(v.y, 0.0f) && near(v.z, 0.5f)) || (near(v.y, 1.0f) && near(v.z, -0.5f)))
            << v.x << ", " << v.y << ", " << v.z;
        EXPECT_FLOAT_EQ(v.s, v.x < 0 ? 0.0f : 1.0f);
        EXPECT_FLOAT_EQ(v.t, v.y);  // upright for the viewer in front of it
    }
}

// The board draws the sign with lighting and the depth test off, over the floor already in the frame.
TEST_F(BlockLists, TheExitSignAddsItsColourAndLeavesBlendingOff)
{
    struct Case {
        const char* name;
        bool blendBefore;
        GLenum source;  // scene setup's blend function, or the one every printed text leaves
    };
    const Case cases[] = {
        {"after scene setup, blending off", false, GL_SRC_ALPHA},
        {"after a text, blending off", false, GL_ONE},
        {"blending left on", true, GL_ONE},
    };
    const uint8_t floorR = 90, floorG = 60, floorB = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glViewport(0, 0, 100, 100);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1.0, 1.0, -0.5, 1.5, -2.0, 2.0);  // seen from the front, the sign fills x -0.5..0.5, y 0..1
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glClearColor(floorR / 255.0f, floorG / 255.0f, floorB / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlendFunc(c.source, GL_ONE);
        if (c.blendBefore)
            glEnable(GL_BLEND);
        else
            glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, 0);

        glCallList(exitList);

        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(bound, static_cast<GLint>(textures[TexExit]));
        const Rgb black = readPixel(37, 50);  // x = -0.25: the picture's black half
        const Rgb green = readPixel(62, 50);  // x = 0.25: its green half
        const Rgb beside = readPixel(10, 50);
        EXPECT_EQ(black.r, floorR); EXPECT_EQ(black.g, floorG); EXPECT_EQ(black.b, floorB);
        EXPECT_EQ(green.r, floorR); EXPECT_EQ(green.g, floorG + SignGreen); EXPECT_EQ(green.b, floorB);
        EXPECT_EQ(beside.g, floorG);
    }
}

}  // namespace
