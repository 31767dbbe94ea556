// Board view: the camera, the level's cells, the carried stone and the ball.
#include "render/board.h"

#include <GL/gl.h>

#include "game/state.h"
#include "render/blocks.h"
#include "render/orientation.h"
#include "render/spheres.h"
#include "render/textures.h"

namespace {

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
    for (uint32_t x = 0; x < game.cols; ++x) {
        for (uint32_t z = 0; z < game.rows; ++z) {
            const float cx = centreX(static_cast<float>(x));
            const float cz = centreZ(static_cast<float>(z));
            glTranslatef(cx, 0.0f, cz);
            drawCell(x, z);
            glTranslatef(-cx, 0.0f, -cz);
        }
    }
}

void drawCell(uint32_t x, uint32_t z)
{
    switch (game.grid[x * BoardSize + z]) {
    case Floor:
        bindTheme(TexFloor);
        glCallList(floorList);
        break;
    case Wall:
        bindTheme(TexWall);
        glCallList(wallList);
        break;
    case Stone:
        // The stone first, then the floor block under it.
        bindTheme(TexStone);
        glCallList(stoneList);
        bindTheme(TexFloor);
        glCallList(floorList);
        break;
    case Exit:
        // The sign is laid over the floor unlit, so a dimmed light never dims it, and leaves no depth:
        // later cells and the ball are tested against the floor beneath it.
        bindTheme(TexFloor);
        glCallList(floorList);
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
