// Board view: the camera, the level's cells, the carried stone and the ball.
#include "render/board.h"

#include <GL/gl.h>

#include "game/state.h"
#include "render/backdrop.h"
#include "render/blocks.h"
#include "render/orientation.h"
#include "render/spheres.h"
#include "render/textures.h"

bool leaveOutHiddenFaces = true;

namespace {

// The top of what stands on a cell: 0 for a floor block, 1 for a wall or a stone on its floor block, and
// below everything for a cell with no block (a hole, the void, and the cells off the board). Every block
// reaches down to y = -1.
constexpr int NoBlock = -2;

int topOf(int x, int z)
{
    if (x < 0 || z < 0 || x >= static_cast<int>(game.cols) || z >= static_cast<int>(game.rows))
        return NoBlock;
    switch (game.grid[x * BoardSize + z]) {
    case Floor:
    case Exit:
        return 0;
    case Wall:
    case Stone:
        return 1;
    default:
        return NoBlock;
    }
}

// Whether the camera, at its steepest, stands behind the back of the cell's row (at smaller z): the blocks
// have no back face, and from there the player looks into a block whose row behind it is lower.
bool cameraCanGetBehind(uint32_t z)
{
    // The eye lies at (0, d sin a, d cos a) on the board, d = 5 + (cols + rows) div 2, a from 30 to 75 degrees.
    constexpr double CosSteepest = 0.25881904510252074;   // cos 75 degrees
    const double distance = 5.0 + static_cast<double>((game.cols + game.rows) / 2);
    const double back = static_cast<double>(z) - static_cast<double>(game.rows) / 2.0;
    return back > distance * CosSteepest - 0.01;
}

// The backdrop is drawn behind the cells once the first of them are in the frame, where the depth test
// keeps it to the pixels they leave free, but before the first exit sign, which adds its colour onto it.
bool backdropDrawn = false;

void drawBackdropBehindCells()
{
    if (backdropDrawn)
        return;
    backdropDrawn = true;
    glPushMatrix();
    drawBackdrop();
    glPopMatrix();
}

void bindTheme(int role)
{
    glBindTexture(GL_TEXTURE_2D, textures[role + game.themeOffset]);
}

// The level's area is centred on the origin; halves are exact (2.5 for 5 cells).
float centreX(float x)
{
    return x - static_cast<float>(game.cols) / 2.0f + 0.5f;
}

float centreZ(float z)
{
    return z - static_cast<float>(game.rows) / 2.0f + 0.5f;
}

}  // namespace

void placeCamera()
{
    // The camera backs off with the level's size; the unsigned sum is halved before it becomes a float.
    const uint32_t k = (game.cols + game.rows) / 2;
    glTranslatef(0.0f, 0.0f, -5.0f - static_cast<float>(k));
    glRotatef(75.0f + game.viewTilt, 1.0f, 0.0f, 0.0f);
}

void drawCells()
{
    // Columns outer, rows inner: this is also the order in which cells overdraw one another.
    // Each cell is placed by a translation there and back, so every one starts from the camera.
    backdropDrawn = false;
    for (uint32_t x = 0; x < game.cols; ++x) {
        for (uint32_t z = 0; z < game.rows; ++z) {
            const float cx = centreX(static_cast<float>(x));
            const float cz = centreZ(static_cast<float>(z));
            glTranslatef(cx, 0.0f, cz);
            drawCell(x, z);
            glTranslatef(-cx, 0.0f, -cz);
        }
    }
    drawBackdropBehindCells();
}

uint32_t visibleFaces(uint32_t x, uint32_t z, BlockKind kind)
{
    if (!leaveOutHiddenFaces)
        return AllFaces;
    const int cx = static_cast<int>(x), cz = static_cast<int>(z);
    const int cellTop = topOf(cx, cz);
    // Beside a cell without a block (a hole, the void, the board's edge) every face stays: there the cells'
    // own matrices round the edges they share apart by a fraction of a pixel, and a face inside can fill
    // the gap through which the backdrop would show.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dz = -1; dz <= 1; ++dz)
            if (topOf(cx + dx, cz + dz) == NoBlock)
                return AllFaces;
    // A block the player can look into through its open back keeps every face.
    if (cameraCanGetBehind(z) && topOf(cx, cz - 1) < cellTop)
        return AllFaces;
    const int top = kind == FloorBlock ? 0 : 1;
    uint32_t faces = AllFaces;
    // The stone stands on its floor block's top.
    if (kind == FloorBlock && cellTop > top)
        faces &= ~static_cast<uint32_t>(FaceTop);
    // A face against a block that reaches as high is inside the two.
    if (topOf(cx, cz + 1) >= top)
        faces &= ~static_cast<uint32_t>(FaceFront);
    if (topOf(cx - 1, cz) >= top)
        faces &= ~static_cast<uint32_t>(FaceLeft);
    if (topOf(cx + 1, cz) >= top)
        faces &= ~static_cast<uint32_t>(FaceRight);
    // The eye stands over the board's middle line (x = 0) at every tilt: a side face that looks away from
    // it is seen from behind, through the block's own faces, and so never seen.
    if (2 * x <= game.cols)
        faces &= ~static_cast<uint32_t>(FaceLeft);
    if (2 * (x + 1) >= game.cols)
        faces &= ~static_cast<uint32_t>(FaceRight);
    return faces;
}

void drawCell(uint32_t x, uint32_t z)
{
    switch (game.grid[x * BoardSize + z]) {
    case Floor:
        bindTheme(TexFloor);
        drawBlock(FloorBlock, visibleFaces(x, z, FloorBlock));
        break;
    case Wall:
        bindTheme(TexWall);
        drawBlock(WallBlock, visibleFaces(x, z, WallBlock));
        break;
    case Stone:
        // The stone first, then the floor block under it.
        bindTheme(TexStone);
        drawBlock(StoneBlock, visibleFaces(x, z, StoneBlock));
        bindTheme(TexFloor);
        drawBlock(FloorBlock, visibleFaces(x, z, FloorBlock));
        break;
    case Exit:
        // The sign is laid over the floor unlit, so a dimmed light never dims it, and leaves no depth:
        // later cells and the ball are tested against the floor beneath it.
        bindTheme(TexFloor);
        drawBlock(FloorBlock, visibleFaces(x, z, FloorBlock));
        drawBackdropBehindCells();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glCallList(exitList);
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
