// What a move request does on a board, and the effect of a push on it.
#include "game/request.h"

#include "game/state.h"

int32_t cellAt(const int32_t* grid, int64_t x, int64_t z)
{
    // A position off the board has no code and blocks like a wall.
    if (x < 0 || z < 0 || x >= BoardSize || z >= BoardSize)
        return Wall;
    return grid[x * BoardSize + z];
}

RequestResult classifyRequest(const int32_t* grid, int64_t x, int64_t z, int32_t dx, int32_t dz)
{
    const int32_t target = cellAt(grid, x + dx, z + dz);
    if (target == Floor || target == Exit)
        return RequestResult::Roll;
    if (target != Stone)
        return RequestResult::Blocked;
    const int32_t beyond = cellAt(grid, x + 2 * dx, z + 2 * dz);
    if (beyond == Floor)
        return RequestResult::PushOntoFloor;
    if (beyond == Hole)
        return RequestResult::PushIntoHole;
    return RequestResult::Blocked;
}

namespace {

// Board element of (x, z); the push has been classified, so the position lies on the board.
int32_t& boardCell(int32_t* grid, int64_t x, int64_t z)
{
    return grid[x * BoardSize + z];
}

}  // namespace

void liftStone(int32_t* grid, int64_t x, int64_t z, int32_t dx, int32_t dz)
{
    boardCell(grid, x + dx, z + dz) = Floor;
}

int32_t landStone(int32_t* grid, int64_t x, int64_t z, int32_t dx, int32_t dz)
{
    int32_t& landing = boardCell(grid, x + 2 * dx, z + 2 * dz);
    const int32_t was = landing;
    landing = was == Floor ? Stone : Floor;
    return was;
}

int32_t pushStone(int32_t* grid, int64_t x, int64_t z, int32_t dx, int32_t dz)
{
    liftStone(grid, x, z, dx, dz);
    return landStone(grid, x, z, dx, dz);
}

void unpushStone(int32_t* grid, int64_t x, int64_t z, int32_t dx, int32_t dz, int32_t landing)
{
    boardCell(grid, x + dx, z + dz) = Stone;
    boardCell(grid, x + 2 * dx, z + 2 * dz) = landing;
}
