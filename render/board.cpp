// Board view: the camera, the level's cells, the carried stone and the ball.
#include "render/board.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/camera.h"
#include "game/state.h"
#include "render/backdrop.h"
#include "render/blocks.h"
#include "render/cellorder.h"
#include "render/faces.h"
#include "render/orientation.h"
#include "render/spheres.h"
#include "render/textures.h"

namespace {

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

// What the board draws of a cell, each part with the texture it binds first.
enum CellPart : uint8_t { PartFloor, PartWall, PartStone, PartFloorUnderStone, PartExit, PartHole };

constexpr int PartTexture[] = {TexFloor, TexWall, TexStone, TexFloor, TexFloor, TexHole};

// The parts of the cell that draw anything, in the order they are drawn; returns how many.
int partsOfCell(uint32_t x, uint32_t z, const CellFaces& c, CellPart parts[2])
{
    switch (game.grid[x * BoardSize + z]) {
    case Floor:
        parts[0] = PartFloor;
        return blockShows(c.faces[FloorBlock]) ? 1 : 0;
    case Wall:
        parts[0] = PartWall;
        return blockShows(c.faces[WallBlock]) ? 1 : 0;
    case Stone: {
        // The stone first, then the floor block under it, which most often shows no face at all.
        int n = 0;
        if (blockShows(c.faces[StoneBlock]))
            parts[n++] = PartStone;
        if (blockShows(c.faces[FloorBlock]))
            parts[n++] = PartFloorUnderStone;
        return n;
    }
    case Exit:
        parts[0] = PartExit;
        return 1;
    case Hole:
        parts[0] = PartHole;
        return 1;
    default:
        return 0;  // Void, and any unknown code: the backdrop shows through
    }
}

// Draws the part of the cell at the current matrix, its texture bound.
void drawPart(CellPart part, const CellFaces& c)
{
    switch (part) {
    case PartFloor:
    case PartFloorUnderStone:
        drawBlock(FloorBlock, c.faces[FloorBlock]);
        break;
    case PartWall:
        drawBlock(WallBlock, c.faces[WallBlock]);
        break;
    case PartStone:
        drawBlock(StoneBlock, c.faces[StoneBlock]);
        break;
    case PartExit:
        // The sign is laid over the floor unlit, so a dimmed light never dims it, and leaves no depth:
        // later cells and the ball are tested against the floor beneath it.
        drawBlock(FloorBlock, c.faces[FloorBlock]);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        drawExitSign();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        break;
    case PartHole:
        glCallList(holeList);
        break;
    }
}

void drawCellWith(uint32_t x, uint32_t z, const CellFaces& c)
{
    CellPart parts[2];
    const int n = partsOfCell(x, z, c, parts);
    for (int i = 0; i < n; ++i) {
        bindTheme(PartTexture[parts[i]]);
        drawPart(parts[i], c);
    }
}

// The window rectangle that everything the cell at board point (cx, 0, cz) draws stays inside: its box
// from y = -1 to 1 projected at the camera, rounded out by two pixels; the whole plane when a corner lies
// behind the eye.
WindowRect cellBounds(const float* m, const float* p, const int* view, float cx, float cz)
{
    double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
    for (int corner = 0; corner < 8; ++corner) {
        const double v[3] = {cx + ((corner & 1) ? 0.5 : -0.5), (corner & 2) ? 1.0 : -1.0,
                             cz + ((corner & 4) ? 0.5 : -0.5)};
        double eye[4], clip[4];
        for (int i = 0; i < 4; ++i)
            eye[i] = m[i] * v[0] + m[4 + i] * v[1] + m[8 + i] * v[2] + m[12 + i];
        for (int i = 0; i < 4; ++i)
            clip[i] = p[i] * eye[0] + p[4 + i] * eye[1] + p[8 + i] * eye[2] + p[12 + i] * eye[3];
        if (!(clip[3] > 1.0e-6))
            return {-1000000, -1000000, 2000000, 2000000};
        const double wx = view[0] + (clip[0] / clip[3] + 1.0) * 0.5 * view[2];
        const double wy = view[1] + (clip[1] / clip[3] + 1.0) * 0.5 * view[3];
        x0 = corner == 0 ? wx : std::min(x0, wx);
        x1 = corner == 0 ? wx : std::max(x1, wx);
        y0 = corner == 0 ? wy : std::min(y0, wy);
        y1 = corner == 0 ? wy : std::max(y1, wy);
    }
    const double most = 1.0e6;
    const int left = static_cast<int>(std::floor(std::max(x0, -most))) - 2;
    const int bottom = static_cast<int>(std::floor(std::max(y0, -most))) - 2;
    const int right = static_cast<int>(std::ceil(std::min(x1, most))) + 2;
    const int top = static_cast<int>(std::ceil(std::min(y1, most))) + 2;
    return {left, bottom, right - left, top - bottom};
}

// The frame's draws in texture order, worked out again only when the board's faces, the camera's
// matrices or the view have changed.
struct DrawOrder {
    bool valid;
    bool emptyShows;   // whether a block without faces draws anything (the proof's marked lists)
    float modelview[16], projection[16];
    int view[4];
    int count;
    BoardDraw draws[MostBoardDraws];
    WindowRect cellRects[MostBoardCells];
    // Each cell's matrix as the columns-outer loop leaves it, by place, and the matrix after the loop. The
    // loop places a cell by a translation there and back, whose rounding moves the matrix a little from cell
    // to cell; drawn in another order, each cell is drawn at the very matrix the loop would give it.
    float cellMatrices[MostBoardCells][16];
    float endMatrix[16];
};
DrawOrder drawOrder = {};

void refreshDrawOrder(bool boardChanged)
{
    DrawOrder& o = drawOrder;
    float modelview[16], projection[16];
    int view[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, view);
    if (o.valid && !boardChanged && o.emptyShows == blockShows(0) && std::memcmp(o.modelview, modelview, sizeof modelview) == 0 &&
        std::memcmp(o.projection, projection, sizeof projection) == 0 && std::memcmp(o.view, view, sizeof view) == 0)
        return;
    o.valid = true;
    o.emptyShows = blockShows(0);
    std::memcpy(o.modelview, modelview, sizeof modelview);
    std::memcpy(o.projection, projection, sizeof projection);
    std::memcpy(o.view, view, sizeof view);
    o.count = 0;
    int place = 0;
    for (uint32_t x = 0; x < game.cols; ++x)
        for (uint32_t z = 0; z < game.rows; ++z, ++place) {
            o.cellRects[place] = cellBounds(modelview, projection, view, centreX(static_cast<float>(x)),
                                            centreZ(static_cast<float>(z)));
            CellPart parts[2];
            const int n = partsOfCell(x, z, boardFacesOf(x, z), parts);
            for (int i = 0; i < n; ++i)
                o.draws[o.count++] = {static_cast<uint16_t>(place), parts[i],
                                      static_cast<uint8_t>(PartTexture[parts[i]])};
        }
    putInTextureOrder(o.draws, o.count, o.cellRects, place, TexBall);

    glPushMatrix();
    place = 0;
    for (uint32_t x = 0; x < game.cols; ++x)
        for (uint32_t z = 0; z < game.rows; ++z, ++place) {
            const float cx = centreX(static_cast<float>(x));
            const float cz = centreZ(static_cast<float>(z));
            glTranslatef(cx, 0.0f, cz);
            glGetFloatv(GL_MODELVIEW_MATRIX, o.cellMatrices[place]);
            glTranslatef(-cx, 0.0f, -cz);
        }
    glGetFloatv(GL_MODELVIEW_MATRIX, o.endMatrix);
    glPopMatrix();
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
    const bool boardChanged = refreshBoardFaces();
    // The backdrop first, under everything: inside the rectangle that the cells cover it is not drawn at all.
    glPushMatrix();
    drawBackdropAround(coveredWindowRect());
    glPopMatrix();
    refreshDrawOrder(boardChanged);
    int bound = -1;
    for (int i = 0; i < drawOrder.count; ++i) {
        const BoardDraw& d = drawOrder.draws[i];
        const uint32_t x = d.cell / game.rows, z = d.cell % game.rows;
        glLoadMatrixf(drawOrder.cellMatrices[d.cell]);
        // Binding another texture is far from free on llvmpipe; binding the same one again is.
        if (d.texture != bound)
            bindTheme(d.texture);
        const CellPart part = static_cast<CellPart>(d.part);
        drawPart(part, boardFacesOf(x, z));
        bound = part == PartExit ? -1 : d.texture;   // the sign binds its own picture
    }
    glLoadMatrixf(drawOrder.endMatrix);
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
