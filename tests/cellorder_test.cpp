// Texture order: draws of one texture grouped, but never past a draw whose cell overlaps theirs, and a
// cell's own draws in their order; and the board drawn so gives the very pixels of the columns-outer loop.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <string>
#include <vector>

#include "game/levels.h"
#include "game/state.h"
#include "render/backdrop.h"
#include "render/board.h"
#include "render/cellorder.h"
#include "render/faces.h"
#include "support/screenplay.h"
#include "support/support.h"

namespace {

// Cells as spans of a row two pixels wide: span i covers x = i and i + 1 when shifted by 0, so that
// neighbours overlap; a case moves each cell to its own place.
WindowRect span(int x)
{
    return {x, 0, 2, 1};
}

struct Case {
    const char* name;
    std::vector<BoardDraw> given;   // part numbers the draws' own names
    std::vector<int> places;        // x of each cell's span: cells two or more apart do not overlap
    uint8_t bound;
    std::vector<int> want;          // the parts in the order drawn
};

}  // namespace

TEST(TextureOrder, GroupsDrawsByTextureOnlyWhereNoOverlappingCellsChangePlaces)
{
    const Case cases[] = {
        {"apart: the bound texture first, then each in one run",
         {{0, 0, 1}, {1, 1, 2}, {2, 2, 1}, {3, 3, 2}, {4, 4, 3}}, {0, 10, 20, 30, 40}, 2, {1, 3, 0, 2, 4}},
        {"a chain of overlaps keeps its order",
         {{0, 0, 1}, {1, 1, 2}, {2, 2, 1}}, {0, 1, 2}, 1, {0, 1, 2}},
        {"a cell's own draws keep their order, and an overlapping cell waits for both",
         {{0, 0, 2}, {0, 1, 1}, {1, 2, 2}, {2, 3, 1}}, {0, 1, 10}, 1, {3, 0, 1, 2}},
        {"a cell that waited joins its texture's run once it is free",
         {{0, 0, 1}, {1, 1, 2}, {2, 2, 1}, {3, 3, 1}}, {0, 10, 11, 20}, 1, {0, 3, 1, 2}},
        {"the next texture is the one that most of the draws ready bind",
         {{0, 0, 3}, {1, 1, 2}, {2, 2, 2}, {3, 3, 3}, {4, 4, 2}}, {0, 10, 20, 30, 40}, 1, {1, 2, 4, 0, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WindowRect> rects;
        for (int x : c.places)
            rects.push_back(span(x));
        std::vector<BoardDraw> draws = c.given;
        putInTextureOrder(draws.data(), static_cast<int>(draws.size()), rects.data(), static_cast<int>(rects.size()),
                          c.bound);
        std::vector<int> parts;
        for (const BoardDraw& d : draws)
            parts.push_back(d.part);
        EXPECT_EQ(parts, c.want);
    }
}

namespace {

constexpr int Width = 320, Height = 240;

// The cells as the board first drew them: columns outer, rows inner, each placed by a translation there
// and back, every part with its texture bound before it.
void drawColumnsOuter()
{
    for (uint32_t x = 0; x < game.cols; ++x)
        for (uint32_t z = 0; z < game.rows; ++z) {
            const float cx = static_cast<float>(x) - static_cast<float>(game.cols) / 2.0f + 0.5f;
            const float cz = static_cast<float>(z) - static_cast<float>(game.rows) / 2.0f + 0.5f;
            glTranslatef(cx, 0.0f, cz);
            drawCell(x, z);
            glTranslatef(-cx, 0.0f, -cz);
        }
}

// The board over the whole backdrop, which lies behind everything: drawn first for the columns-outer loop,
// where drawCells draws it (before the first exit sign), at the same phase.
std::vector<uint8_t> boardPicture(bool inTextureOrder, float* matrixAfter)
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    game.backdropAngle = 10.0f;
    game.backdropPhase = 20.0f;
    const bool covered = leaveOutCoveredBackdrop;
    leaveOutCoveredBackdrop = false;
    if (!inTextureOrder) {
        glLoadIdentity();
        drawBackdrop();
    }
    glLoadIdentity();
    placeCamera();
    if (inTextureOrder)
        drawCells(TextsOverBoard{});
    else
        drawColumnsOuter();
    leaveOutCoveredBackdrop = covered;
    glGetFloatv(GL_MODELVIEW_MATRIX, matrixAfter);
    return readFrame(Width, Height);
}

}  // namespace

TEST(TextureOrder, TheBoardShowsThePixelsOfTheColumnsOuterLoopAndLeavesItsMatrix)
{
    std::string why;
    if (!screenplay::openScene(Width, Height, &why))
        GTEST_SKIP() << why;
    // The context's first board can come out a step of colour apart in a few hundred pixels, either way it
    // is drawn (the renderer's first use of the board's state): one is drawn and thrown away first.
    screenplay::restart();
    game.level = 20;
    loadLevel();
    float warm[16];
    boardPicture(false, warm);
    struct Still {
        int level;
        float tilt;
    };
    // Level 32 is the largest; 20 has holes, walls and its exit among stones; both at either end of the tilt.
    const Still stills[] = {{20, 0.0f}, {32, 0.0f}, {32, -45.0f}, {20, -45.0f}, {5, -20.0f}};
    for (const Still& s : stills) {
        SCOPED_TRACE("level " + std::to_string(s.level) + ", tilt " + std::to_string(s.tilt));
        screenplay::restart();
        game.level = s.level;
        loadLevel();
        game.viewTilt = s.tilt;
        float first[16], ordered[16];
        const std::vector<uint8_t> columnsOuter = boardPicture(false, first);
        const std::vector<uint8_t> textureOrder = boardPicture(true, ordered);
        int differing = 0;
        for (size_t i = 0; i < columnsOuter.size(); ++i)
            differing += columnsOuter[i] != textureOrder[i];
        EXPECT_EQ(differing, 0);
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(first[i], ordered[i]) << "matrix element " << i;  // the ball and stone are placed from it
    }
    screenplay::closeScene();
}
