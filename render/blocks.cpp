// The five display lists of one board cell: floor, wall, stone, exit sign, hole bottom.
#include "render/blocks.h"

#include <GL/gl.h>

#include "render/textures.h"

uint32_t floorList = 0;
uint32_t wallList = 0;
uint32_t stoneList = 0;
uint32_t exitList = 0;
uint32_t holeList = 0;

const float MarkerColour[3] = {1.0f, 0.0f, 1.0f};

namespace {

struct BlockVertex {
    float x, y, z;
    float s, t;
};

// One quad: its normal, then its four vertices in the order they are issued.
struct BlockFace {
    float nx, ny, nz;
    BlockVertex v[4];
};

// The cell is the unit square around the origin, the floor top at y = 0. The blocks have no back face
// (z = -0.5) and no underside: the camera looks from positive z and from above.
constexpr BlockFace FloorFaces[] = {
    //  normal         vertex 1                   vertex 2                   vertex 3                   vertex 4
    { 0.f, 1.f, 0.f, {{-.5f,  0.f, -.5f, 0, 0}, { .5f,  0.f, -.5f, 1, 0}, { .5f,  0.f,  .5f, 1, 1}, {-.5f,  0.f,  .5f, 0, 1}}},  // top
    { 0.f, 0.f, 1.f, {{-.5f, -1.f,  .5f, 0, 0}, { .5f, -1.f,  .5f, 1, 0}, { .5f,  0.f,  .5f, 1, 1}, {-.5f,  0.f,  .5f, 0, 1}}},  // front
    {-1.f, 0.f, 0.f, {{-.5f, -1.f, -.5f, 0, 0}, {-.5f, -1.f,  .5f, 1, 0}, {-.5f,  0.f,  .5f, 1, 1}, {-.5f,  0.f, -.5f, 0, 1}}},  // left
    { 1.f, 0.f, 0.f, {{ .5f, -1.f,  .5f, 0, 0}, { .5f, -1.f, -.5f, 1, 0}, { .5f,  0.f, -.5f, 1, 1}, { .5f,  0.f,  .5f, 0, 1}}},  // right
};

// Two units tall; the side faces repeat the texture twice upwards (t to 2, on the default repeat wrap).
constexpr BlockFace WallFaces[] = {
    { 0.f, 1.f, 0.f, {{-.5f,  1.f, -.5f, 0, 0}, { .5f,  1.f, -.5f, 1, 0}, { .5f,  1.f,  .5f, 1, 1}, {-.5f,  1.f,  .5f, 0, 1}}},  // top
    { 0.f, 0.f, 1.f, {{-.5f, -1.f,  .5f, 0, 0}, { .5f, -1.f,  .5f, 1, 0}, { .5f,  1.f,  .5f, 1, 2}, {-.5f,  1.f,  .5f, 0, 2}}},  // front
    {-1.f, 0.f, 0.f, {{-.5f, -1.f, -.5f, 0, 0}, {-.5f, -1.f,  .5f, 1, 0}, {-.5f,  1.f,  .5f, 1, 2}, {-.5f,  1.f, -.5f, 0, 2}}},  // left
    { 1.f, 0.f, 0.f, {{ .5f, -1.f,  .5f, 0, 0}, { .5f, -1.f, -.5f, 1, 0}, { .5f,  1.f, -.5f, 1, 2}, { .5f,  1.f,  .5f, 0, 2}}},  // right
};

// A unit cube standing on the floor top; the board view draws a floor block under it.
constexpr BlockFace StoneFaces[] = {
    { 0.f, 1.f, 0.f, {{-.5f,  1.f, -.5f, 0, 0}, { .5f,  1.f, -.5f, 1, 0}, { .5f,  1.f,  .5f, 1, 1}, {-.5f,  1.f,  .5f, 0, 1}}},  // top
    { 0.f, 0.f, 1.f, {{-.5f,  0.f,  .5f, 0, 0}, { .5f,  0.f,  .5f, 1, 0}, { .5f,  1.f,  .5f, 1, 1}, {-.5f,  1.f,  .5f, 0, 1}}},  // front
    {-1.f, 0.f, 0.f, {{-.5f,  0.f, -.5f, 0, 0}, {-.5f,  0.f,  .5f, 1, 0}, {-.5f,  1.f,  .5f, 1, 1}, {-.5f,  1.f, -.5f, 0, 1}}},  // left
    { 1.f, 0.f, 0.f, {{ .5f,  0.f,  .5f, 0, 0}, { .5f,  0.f, -.5f, 1, 0}, { .5f,  1.f, -.5f, 1, 1}, { .5f,  1.f,  .5f, 0, 1}}},  // right
};

// The bottom of a hole, one unit below the floor top; the neighbouring floor blocks are its walls.
constexpr BlockFace HoleFaces[] = {
    { 0.f, 1.f, 0.f, {{-.5f, -1.f, -.5f, 0, 0}, { .5f, -1.f, -.5f, 1, 0}, { .5f, -1.f,  .5f, 1, 1}, {-.5f, -1.f,  .5f, 0, 1}}},  // bottom
};

// The exit sign leans back at 45 degrees, from the floor's front edge up to one unit above its back edge.
// It has no normal of its own: it is drawn with lighting off.
constexpr BlockVertex ExitSign[] = {
    {-.5f, 0.f,  .5f, 0, 0},
    { .5f, 0.f,  .5f, 1, 0},
    { .5f, 1.f, -.5f, 1, 1},
    {-.5f, 1.f, -.5f, 0, 1},
};

static_assert(sizeof FloorFaces / sizeof FloorFaces[0] == 4, "floor: top, front, left, right");
static_assert(sizeof WallFaces / sizeof WallFaces[0] == 4, "wall: top, front, left, right");
static_assert(sizeof StoneFaces / sizeof StoneFaces[0] == 4, "stone: top, front, left, right");
static_assert(sizeof HoleFaces / sizeof HoleFaces[0] == 1, "hole: the bottom only");
static_assert(sizeof ExitSign / sizeof ExitSign[0] == 4, "the sign is one quad");

constexpr int BlockListCount = 5;

void emitVertex(const BlockVertex& v)
{
    glTexCoord2f(v.s, v.t);
    glVertex3f(v.x, v.y, v.z);
}

template <int N>
void compileBlock(uint32_t list, const BlockFace (&faces)[N])
{
    glNewList(list, GL_COMPILE);
    glBegin(GL_QUADS);
    for (const BlockFace& face : faces) {
        glNormal3f(face.nx, face.ny, face.nz);
        for (const BlockVertex& v : face.v)
            emitVertex(v);
    }
    glEnd();
    glEndList();
}

// The block with only the faces of the mask, in the order of the full block. Marked, the faces left out
// are drawn too, in the marker colour; each run of faces of one kind is one batch.
template <int N>
void compileFaces(uint32_t list, const BlockFace (&faces)[N], uint32_t mask, bool marked)
{
    glNewList(list, GL_COMPILE);
    bool open = false, marking = false;
    for (int i = 0; i < N; ++i) {
        const bool shown = (mask & (1u << i)) != 0;
        if (!shown && !marked)
            continue;
        if (open && marking == !shown) {
            // the same kind as the face before: the batch goes on
        } else {
            if (open)
                glEnd();
            if (!shown) {
                glDisable(GL_LIGHTING);
                glDisable(GL_TEXTURE_2D);
                glColor3fv(MarkerColour);
            } else if (marking) {
                glColor3f(1.0f, 1.0f, 1.0f);
                glEnable(GL_TEXTURE_2D);
                glEnable(GL_LIGHTING);
            }
            marking = !shown;
            glBegin(GL_QUADS);
            open = true;
        }
        glNormal3f(faces[i].nx, faces[i].ny, faces[i].nz);
        for (const BlockVertex& v : faces[i].v)
            emitVertex(v);
    }
    if (open)
        glEnd();
    if (marking) {
        glColor3f(1.0f, 1.0f, 1.0f);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);
    }
    glEndList();
}

constexpr uint32_t MaskCount = AllFaces + 1;
uint32_t firstFaceList = 0;
bool faceListsMarked = false;

// The exit sign adds its colour onto the floor with whatever blend function is in force; its texture
// name is recorded now, so the textures must exist before this list is built.
void compileExitSign(uint32_t list)
{
    glNewList(list, GL_COMPILE);
    glBindTexture(GL_TEXTURE_2D, textures[TexExit]);
    glEnable(GL_BLEND);
    glBegin(GL_QUADS);
    for (const BlockVertex& v : ExitSign)
        emitVertex(v);
    glEnd();
    glDisable(GL_BLEND);
    glEndList();
}

}  // namespace

void buildBlockLists()
{
    floorList = glGenLists(BlockListCount);
    wallList = floorList + 1;
    stoneList = floorList + 2;
    exitList = floorList + 3;
    holeList = floorList + 4;
    compileBlock(floorList, FloorFaces);
    compileBlock(wallList, WallFaces);
    compileBlock(stoneList, StoneFaces);
    compileExitSign(exitList);
    compileBlock(holeList, HoleFaces);
}

void deleteBlockLists()
{
    if (floorList)
        glDeleteLists(floorList, BlockListCount);
    floorList = wallList = stoneList = exitList = holeList = 0;
}

void buildFaceLists(bool marked)
{
    deleteFaceLists();
    firstFaceList = glGenLists(static_cast<int>(BlockKindCount * MaskCount));
    faceListsMarked = marked;
    for (uint32_t mask = 0; mask < MaskCount; ++mask) {
        compileFaces(faceList(FloorBlock, mask), FloorFaces, mask, marked);
        compileFaces(faceList(WallBlock, mask), WallFaces, mask, marked);
        compileFaces(faceList(StoneBlock, mask), StoneFaces, mask, marked);
    }
}

void deleteFaceLists()
{
    if (firstFaceList)
        glDeleteLists(firstFaceList, static_cast<int>(BlockKindCount * MaskCount));
    firstFaceList = 0;
}

uint32_t faceList(BlockKind kind, uint32_t faces)
{
    if (!firstFaceList)
        return 0;
    return firstFaceList + static_cast<uint32_t>(kind) * MaskCount + (faces & AllFaces);
}

bool blockShows(uint32_t faces)
{
    return !firstFaceList || (faces & AllFaces) != 0 || faceListsMarked;
}

void drawBlock(BlockKind kind, uint32_t faces)
{
    if (!blockShows(faces))
        return;
    if (!firstFaceList) {
        const uint32_t full[BlockKindCount] = {floorList, wallList, stoneList};
        glCallList(full[kind]);
    } else {
        glCallList(faceList(kind, faces));
    }
}
