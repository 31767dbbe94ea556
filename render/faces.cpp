// The faces of the board's blocks that the camera can never see, and the window rectangle the cells cover.
#include "render/faces.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "game/camera.h"
#include "game/state.h"

bool leaveOutHiddenFaces = true;
bool leaveOutCoveredBackdrop = true;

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

// Cracks. Where a wall stands beside a floor block or a stone on its floor block, the wall's upright edge
// runs from y = -1 to 1 in one piece, while the other block's edges along it meet at y = 0 (a T-junction).
// That corner, projected and rounded to the rasterizer's grid, need not lie on the wall's edge, and a pixel
// whose centre falls in the thin sliver between the two is drawn by neither. Where the two blocks' faces
// meet on the outside, the player looks through the sliver into the blocks, and a face inside along that
// edge must be there to fill it (or the backdrop shows through the board).

// The four cells around an upright corner line, as bit q of a mask: 0 behind on the left of the line, 1 behind
// on the right, 2 in front on the left, 3 in front on the right. The four half-planes that meet on the line
// each lie between two of them: the sides between 0 and 1 and between 2 and 3, and the fronts of 0 (against
// 2) and of 1 (against 3). The cell in front has no back face.
struct HalfPlane {
    int first, second;   // left and right cell, or the cell behind and the one in front
    bool front;
};
constexpr HalfPlane HalfPlanes[4] = {{0, 1, false}, {2, 3, false}, {0, 2, true}, {1, 3, true}};

// Whether a corner line has a crack at one height, given which of its cells have a block that reaches
// there and which are walls: exactly two faces of the outside meet on the line, a wall's and another block's.
constexpr bool hasCrack(unsigned solid, unsigned wall)
{
    int outside = 0, owners[2] = {0, 0};
    for (const HalfPlane& h : HalfPlanes) {
        const bool first = (solid >> h.first) & 1u, second = (solid >> h.second) & 1u;
        if (first == second)
            continue;
        // A face of the outside; one that would be a back face is not there, and nothing is seen through it.
        const int owner = first ? h.first : h.second;
        if ((h.front && owner != h.first) || outside == 2)
            return false;
        owners[outside++] = owner;
    }
    return outside == 2 && owners[0] != owners[1] && ((wall >> owners[0]) & 1u) != ((wall >> owners[1]) & 1u);
}

struct CrackTable {
    bool crack[256];   // by solid | wall << 4
};

constexpr CrackTable makeCrackTable()
{
    CrackTable t = {};
    for (unsigned i = 0; i < 256; ++i)
        t.crack[i] = hasCrack(i & 15u, i >> 4);
    return t;
}
constexpr CrackTable Cracks = makeCrackTable();

// The cell and the eight around it, bit dx * 3 + dz for the cell at (x + dx - 1, z + dz - 1): those whose
// blocks reach the floor blocks' height (y = -0.5, any block) and the walls' and stones' (0.5), and the
// walls. And the cell's own top and the tops of its four neighbours.
struct Neighbourhood {
    unsigned solid[2], wall;
    int top[3][3];
};

Neighbourhood neighbourhoodOf(int x, int z)
{
    Neighbourhood n = {{0, 0}, 0, {}};
    for (int dx = 0; dx < 3; ++dx)
        for (int dz = 0; dz < 3; ++dz) {
            const int cx = x + dx - 1, cz = z + dz - 1;
            const int top = topOf(cx, cz);
            const unsigned bit = 1u << (dx * 3 + dz);
            n.top[dx][dz] = top;
            n.solid[0] |= top >= 0 ? bit : 0u;
            n.solid[1] |= top >= 1 ? bit : 0u;
            n.wall |= top != NoBlock && game.grid[cx * BoardSize + cz] == Wall ? bit : 0u;
        }
    return n;
}

// The cell's corner line (a, b), from (0, 0) behind on its left to (1, 1) in front on its right: the bits
// of its four cells in a neighbourhood mask, as a corner mask.
unsigned cornerBits(unsigned mask, int a, int b)
{
    const int base = a * 3 + b;
    return ((mask >> base) & 1u) | ((mask >> (base + 3)) & 1u) << 1 | ((mask >> (base + 1)) & 1u) << 2 |
           ((mask >> (base + 4)) & 1u) << 3;
}

// A face's two upright edges: the corner lines (a, b) and the face's half-plane on each.
struct FaceEdges {
    int a[2], b[2], halfPlane[2];
};
constexpr FaceEdges FrontEdges = {{0, 1}, {1, 1}, {3, 2}};
constexpr FaceEdges LeftEdges = {{0, 0}, {0, 1}, {1, 0}};
constexpr FaceEdges RightEdges = {{1, 1}, {0, 1}, {1, 0}};

// Whether a face of the cell against a block as high lies along a crack, inside: on one of its two upright
// edges, at one of the block's heights, the line has a crack and the face's half-plane blocks on both sides.
bool fillsCrack(const Neighbourhood& n, BlockKind kind, const FaceEdges& edges)
{
    if (n.wall == 0)
        return false;
    for (int height = 0; height < 2; ++height) {
        if ((kind == FloorBlock && height == 1) || (kind == StoneBlock && height == 0))
            continue;
        for (int e = 0; e < 2; ++e) {
            const unsigned solid = cornerBits(n.solid[height], edges.a[e], edges.b[e]);
            const HalfPlane& h = HalfPlanes[edges.halfPlane[e]];
            if (((solid >> h.first) & (solid >> h.second) & 1u) &&
                Cracks.crack[solid | cornerBits(n.wall, edges.a[e], edges.b[e]) << 4])
                return true;
        }
    }
    return false;
}

// How near the board's back the eye comes at any tilt: at its steepest.
double nearestEyeZ()
{
    return cameraAt(TiltHighest).eyeZ;
}

// Whether the camera, at its nearest, stands behind the back of the cell's row (at smaller z): the blocks
// have no back face, and from there the player looks into a block whose row behind it is lower.
bool cameraCanGetBehind(uint32_t z, double eyeZ)
{
    const double back = static_cast<double>(z) - static_cast<double>(game.rows) / 2.0;
    return back > eyeZ - 0.01;
}

// The camera's matrices and the view, as GL holds them.
struct Projection {
    float modelview[16], projection[16];
    int view[4];
};

// The board point (x, 0, z) in window pixels; false behind the eye.
bool projectFloorPoint(const Projection& p, double x, double z, double* wx, double* wy)
{
    double eye[4], clip[4];
    for (int i = 0; i < 4; ++i)
        eye[i] = p.modelview[i] * x + p.modelview[8 + i] * z + p.modelview[12 + i];
    for (int i = 0; i < 4; ++i)
        clip[i] = p.projection[i] * eye[0] + p.projection[4 + i] * eye[1] + p.projection[8 + i] * eye[2] +
                  p.projection[12 + i] * eye[3];
    if (!(clip[3] > 0.0))
        return false;
    *wx = p.view[0] + (clip[0] / clip[3] + 1.0) * 0.5 * p.view[2];
    *wy = p.view[1] + (clip[1] / clip[3] + 1.0) * 0.5 * p.view[3];
    return true;
}

// The window rectangle inside the picture of the floor's plane over the cells x0..x1, z0..z1, a couple of
// pixels in from its edges; empty when it has none. The camera turns only about x, so the area's back and
// front edges are level in the picture and the rectangle between them is as wide as the narrower of the two.
WindowRect insideFloorArea(const Projection& p, uint32_t x0, uint32_t x1, uint32_t z0, uint32_t z1)
{
    constexpr double Margin = 2.0;
    const double left = centreX(static_cast<float>(x0)) - 0.5, right = centreX(static_cast<float>(x1)) + 0.5;
    const double back = centreZ(static_cast<float>(z0)) - 0.5, front = centreZ(static_cast<float>(z1)) + 0.5;
    double bx0, by0, bx1, by1, fx0, fy0, fx1, fy1;
    if (!projectFloorPoint(p, left, back, &bx0, &by0) || !projectFloorPoint(p, right, back, &bx1, &by1) ||
        !projectFloorPoint(p, left, front, &fx0, &fy0) || !projectFloorPoint(p, right, front, &fx1, &fy1))
        return {0, 0, 0, 0};
    const double x0w = std::max(bx0, fx0) + Margin, x1w = std::min(bx1, fx1) - Margin;
    const double y0w = std::max(fy0, fy1) + Margin, y1w = std::min(by0, by1) - Margin;
    if (!(x0w < x1w && y0w < y1w))
        return {0, 0, 0, 0};
    // Whole pixels only: a pixel is spared when all of it lies inside.
    const int px0 = static_cast<int>(std::ceil(x0w)), px1 = static_cast<int>(std::floor(x1w));
    const int py0 = static_cast<int>(std::ceil(y0w)), py1 = static_cast<int>(std::floor(y1w));
    return {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

// A window rectangle that the cells drawn this frame cover wholly, at the current camera: inside the
// picture of the floor's plane over the largest rectangle of cells with blocks, in the rows that lie no
// nearer the player than the eye. Every ray from the eye, high above the blocks, to such a point runs down
// and away from the player (or straight down), so it meets the blocks' mass first through a top, a front
// or a side that faces the eye, and the board draws every such face that is not inside another block.
// Empty when there is none.
WindowRect findCoveredRect(const Projection& p)
{
    const CameraPlace camera = currentCamera();
    const double eyeY = camera.eyeY, eyeZ = camera.eyeZ;
    if (!(eyeY > 1.0))
        return {0, 0, 0, 0};
    // Columns' heights of cells with blocks, ending at row z; then each maximal rectangle in that skyline.
    uint32_t height[BoardSize + 1] = {};
    uint32_t stack[BoardSize + 1];
    WindowRect best = {0, 0, 0, 0};
    long long bestArea = 0;
    for (uint32_t z = 0; z < game.rows; ++z) {
        if (centreZ(static_cast<float>(z)) + 0.5 > eyeZ)
            break;
        for (uint32_t x = 0; x < game.cols; ++x)
            height[x] = topOf(static_cast<int>(x), static_cast<int>(z)) == NoBlock ? 0 : height[x] + 1;
        height[game.cols] = 0;
        uint32_t depth = 0;
        for (uint32_t x = 0; x <= game.cols; ++x) {
            while (depth > 0 && height[stack[depth - 1]] >= height[x]) {
                const uint32_t h = height[stack[--depth]];
                const uint32_t from = depth > 0 ? stack[depth - 1] + 1 : 0;
                if (h == 0)
                    continue;
                const WindowRect r = insideFloorArea(p, from, x - 1, z + 1 - h, z);
                const long long area = static_cast<long long>(r.width) * r.height;
                if (area > bestArea) {
                    bestArea = area;
                    best = r;
                }
            }
            stack[depth++] = x;
        }
    }
    return best;
}

// The rectangle last found, and the camera's matrices and the view it was found for; not valid once the
// board has changed.
struct CoveredRect {
    bool valid;
    Projection camera;
    WindowRect rect;
};
CoveredRect lastCovered = {};

}  // namespace

WindowRect coveredWindowRect()
{
    if (!leaveOutCoveredBackdrop)
        return {0, 0, 0, 0};
    Projection p = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, p.modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, p.projection);
    glGetIntegerv(GL_VIEWPORT, p.view);
    if (!lastCovered.valid || std::memcmp(&lastCovered.camera, &p, sizeof p) != 0)
        lastCovered = {true, p, findCoveredRect(p)};
    return lastCovered.rect;
}

namespace {

uint32_t facesSeenFrom(uint32_t x, uint32_t z, BlockKind kind, double eyeZ)
{
    if (!leaveOutHiddenFaces)
        return AllFaces;
    const Neighbourhood n = neighbourhoodOf(static_cast<int>(x), static_cast<int>(z));
    const int cellTop = n.top[1][1];
    // A block the player can look into through its open back keeps every face.
    if (cameraCanGetBehind(z, eyeZ) && n.top[1][0] < cellTop)
        return AllFaces;
    const int top = kind == FloorBlock ? 0 : 1;
    uint32_t inside = 0;
    // The stone stands on its floor block's top.
    if (kind == FloorBlock && cellTop > top)
        inside |= FaceTop;
    // A face against a block that reaches as high is inside the two, unless it fills a crack.
    if (n.top[1][2] >= top && !fillsCrack(n, kind, FrontEdges))
        inside |= FaceFront;
    if (n.top[0][1] >= top && !fillsCrack(n, kind, LeftEdges))
        inside |= FaceLeft;
    if (n.top[2][1] >= top && !fillsCrack(n, kind, RightEdges))
        inside |= FaceRight;
    uint32_t faces = AllFaces & ~inside;
    // The eye stands over the board's middle line (x = 0) at every tilt: a side face that looks away from
    // it is seen from behind, through the block's own faces, and so never seen.
    if (2 * x <= game.cols)
        faces &= ~static_cast<uint32_t>(FaceLeft);
    if (2 * (x + 1) >= game.cols)
        faces &= ~static_cast<uint32_t>(FaceRight);
    return faces;
}

CellFaces cellFacesSeenFrom(uint32_t x, uint32_t z, double eyeZ)
{
    CellFaces c = {{0, 0, 0}};
    switch (game.grid[x * BoardSize + z]) {
    case Stone:
        c.faces[StoneBlock] = static_cast<uint8_t>(facesSeenFrom(x, z, StoneBlock, eyeZ));
        c.faces[FloorBlock] = static_cast<uint8_t>(facesSeenFrom(x, z, FloorBlock, eyeZ));
        break;
    case Floor:
    case Exit:
        c.faces[FloorBlock] = static_cast<uint8_t>(facesSeenFrom(x, z, FloorBlock, eyeZ));
        break;
    case Wall:
        c.faces[WallBlock] = static_cast<uint8_t>(facesSeenFrom(x, z, WallBlock, eyeZ));
        break;
    default:
        break;
    }
    return c;
}

// Every cell's faces as the board stands, by x * BoardSize + z.
struct BoardFaces {
    bool valid;
    bool leftOut;   // leaveOutHiddenFaces as it stood
    uint32_t cols, rows;
    int32_t grid[BoardSize * BoardSize];
    CellFaces cells[BoardSize * BoardSize];
};
BoardFaces boardFaces = {};

}  // namespace

uint32_t visibleFaces(uint32_t x, uint32_t z, BlockKind kind)
{
    return facesSeenFrom(x, z, kind, nearestEyeZ());
}

CellFaces facesOfCell(uint32_t x, uint32_t z)
{
    return cellFacesSeenFrom(x, z, nearestEyeZ());
}

bool refreshBoardFaces()
{
    BoardFaces& b = boardFaces;
    if (b.valid && b.leftOut == leaveOutHiddenFaces && b.cols == game.cols && b.rows == game.rows &&
        std::memcmp(b.grid, game.grid, sizeof b.grid) == 0)
        return false;
    // The rectangle the cells cover goes with them.
    lastCovered.valid = false;
    b.valid = true;
    b.leftOut = leaveOutHiddenFaces;
    b.cols = game.cols;
    b.rows = game.rows;
    std::memcpy(b.grid, game.grid, sizeof b.grid);
    const double eyeZ = nearestEyeZ();
    for (uint32_t x = 0; x < game.cols; ++x)
        for (uint32_t z = 0; z < game.rows; ++z)
            b.cells[x * BoardSize + z] = cellFacesSeenFrom(x, z, eyeZ);
    return true;
}

const CellFaces& boardFacesOf(uint32_t x, uint32_t z)
{
    return boardFaces.cells[x * BoardSize + z];
}
