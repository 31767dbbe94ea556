// Board view: the camera, the level's cells, the carried stone and the ball.
#include "render/board.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "game/camera.h"
#include "game/state.h"
#include "render/backdrop.h"
#include "render/blocks.h"
#include "render/faces.h"
#include "render/orientation.h"
#include "render/spheres.h"
#include "render/textures.h"

namespace {

// The backdrop is drawn behind the cells once the first of them are in the frame, where the depth test
// keeps it to the pixels they leave free, but before the first exit sign, which adds its colour onto it.
// Inside the rectangle that the cells cover it is not drawn at all.
bool backdropDrawn = false;
WindowRect coveredByCells = {0, 0, 0, 0};

void drawBackdropBehindCells()
{
    if (backdropDrawn)
        return;
    backdropDrawn = true;
    glPushMatrix();
    drawBackdropAround(coveredByCells);
    glPopMatrix();
}

// The texts that drawCells keeps the exit signs out of in this frame.
const TextsOverBoard* textsOverBoard = nullptr;

void callExitList()
{
    glCallList(exitList);
}

// The window pixels that the cell at the current matrix can draw on up to one unit above its floor, the
// height the sign reaches: the box's corners projected, rounded out. False when a corner cannot be placed.
bool cellWindowBounds(WindowRect* bounds)
{
    GLdouble modelview[16], projection[16];
    GLint view[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, view);
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    for (int corner = 0; corner < 8; ++corner) {
        GLdouble wx, wy, wz;
        if (!gluProject((corner & 1) ? 0.5 : -0.5, (corner & 2) ? 1.0 : 0.0, (corner & 4) ? 0.5 : -0.5,
                        modelview, projection, view, &wx, &wy, &wz) ||
            !std::isfinite(wx) || !std::isfinite(wy))
            return false;
        x0 = corner == 0 ? wx : std::min(x0, wx);
        x1 = corner == 0 ? wx : std::max(x1, wx);
        y0 = corner == 0 ? wy : std::min(y0, wy);
        y1 = corner == 0 ? wy : std::max(y1, wy);
    }
    const double most = 1.0e6;  // far beyond any window, and within an int
    const int left = static_cast<int>(std::floor(std::max(x0, -most))) - 1;
    const int bottom = static_cast<int>(std::floor(std::max(y0, -most))) - 1;
    const int right = static_cast<int>(std::ceil(std::min(x1, most))) + 1;
    const int top = static_cast<int>(std::ceil(std::min(y1, most))) + 1;
    *bounds = {left, bottom, right - left, top - bottom};
    return true;
}

// The exit sign of the cell at the current matrix. Where a text will lie over it, the sign is left out and
// the floor shows; everywhere else its pixels are those of the one list call.
void drawExitSign()
{
    WindowRect bounds;
    if (textsOverBoard == nullptr || textsOverBoard->count == 0 || !cellWindowBounds(&bounds)) {
        callExitList();
        return;
    }
    WindowRect holes[MostTextsOverBoard];
    int holeCount = 0;
    for (int i = 0; i < textsOverBoard->count && i < MostTextsOverBoard; ++i)
        if (rectsOverlap(textsOverBoard->rects[i], bounds))
            holes[holeCount++] = textsOverBoard->rects[i];
    if (holeCount == 0)
        callExitList();
    else
        drawOutside(bounds, holes, holeCount, callExitList);
}

void bindTheme(int role)
{
    glBindTexture(GL_TEXTURE_2D, textures[role + game.themeOffset]);
}

void drawCellWith(uint32_t x, uint32_t z, const CellFaces& c)
{
    switch (game.grid[x * BoardSize + z]) {
    case Floor:
        bindTheme(TexFloor);
        drawBlock(FloorBlock, c.faces[FloorBlock]);
        break;
    case Wall:
        bindTheme(TexWall);
        drawBlock(WallBlock, c.faces[WallBlock]);
        break;
    case Stone:
        // The stone first, then the floor block under it. Most of those show no face at all, and then the
        // floor's texture is not bound either: the next cell binds its own.
        bindTheme(TexStone);
        drawBlock(StoneBlock, c.faces[StoneBlock]);
        if (blockShows(c.faces[FloorBlock])) {
            bindTheme(TexFloor);
            drawBlock(FloorBlock, c.faces[FloorBlock]);
        }
        break;
    case Exit:
        // The sign is laid over the floor unlit, so a dimmed light never dims it, and leaves no depth:
        // later cells and the ball are tested against the floor beneath it.
        bindTheme(TexFloor);
        drawBlock(FloorBlock, c.faces[FloorBlock]);
        drawBackdropBehindCells();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        drawExitSign();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        break;
    case Hole:
        bindTheme(TexHole);
        glCallList(holeList);
        break;
    default:
        break;  // Void, and any unknown code: the backdrop shows through
    }
}

}  // namespace

void placeCamera()
{
    const CameraPlace camera = currentCamera();
    glTranslatef(0.0f, 0.0f, -camera.distance);
    glRotatef(camera.angle, 1.0f, 0.0f, 0.0f);
}

void drawCell(uint32_t x, uint32_t z)
{
    drawCellWith(x, z, facesOfCell(x, z));
}

void drawCells(const TextsOverBoard& texts)
{
    textsOverBoard = &texts;
    // Columns outer, rows inner: this is also the order in which cells overdraw one another.
    // Each cell is placed by a translation there and back, so every one starts from the camera.
    backdropDrawn = false;
    refreshBoardFaces();
    coveredByCells = coveredWindowRect();
    for (uint32_t x = 0; x < game.cols; ++x) {
        for (uint32_t z = 0; z < game.rows; ++z) {
            const float cx = centreX(static_cast<float>(x));
            const float cz = centreZ(static_cast<float>(z));
            glTranslatef(cx, 0.0f, cz);
            drawCellWith(x, z, boardFacesOf(x, z));
            glTranslatef(-cx, 0.0f, -cz);
        }
    }
    drawBackdropBehindCells();
    textsOverBoard = nullptr;
}

void drawPushedStone()
{
    // One cell ahead of the ball, sliding with it; no floor block under it.
    const float sx = centreX(game.ballX + static_cast<float>(game.moveDX));
    const float sz = centreZ(game.ballZ + static_cast<float>(game.moveDZ));
    glTranslatef(sx, 0.0f, sz);
    bindTheme(TexStone);
    glCallList(stoneList);
    glTranslatef(-sx, 0.0f, -sz);
}

void drawBall()
{
    // A sphere of radius 0.5 resting on the floor top.
    glTranslatef(centreX(game.ballX), 0.5f, centreZ(game.ballZ));
    applyOrientation();
    bindTheme(TexBall);
    drawSphere(BallRadius);
}
