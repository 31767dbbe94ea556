// Board view: the camera, the level's cells, the carried stone and the ball.
#include "render/board.h"

#include <GL/gl.h>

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

void drawCells()
{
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
