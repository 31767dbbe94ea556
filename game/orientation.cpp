// The ball's orientation codes: the quarter-turn update at a move's finish and the table of fixed rotations.
#include "game/orientation.h"

#include "game/state.h"

namespace {

// A "no rotation" entry of the table; it has no axis and is never issued.
constexpr Rotation NoTurn = {0.0f, 0.0f, 0.0f, 0.0f};

// Rotations that lay the own axis named by axisX along world +x and the one named by axisY along +y
// (the one named by axisZ then lies along -z). One row per reachable pair: the 24 ways a cube can lie.
struct FixedRow {
    int32_t axisX, axisY;
    Rotation first, second;
};

constexpr FixedRow FixedTable[] = {
    // axisX axisY   first                          second
    {-3,    -2,     {-90.0f, 0.0f, 1.0f, 0.0f},    { 180.0f, 0.0f, 0.0f, 1.0f}},
    {-3,    -1,     {-90.0f, 0.0f, 1.0f, 0.0f},    { -90.0f, 0.0f, 0.0f, 1.0f}},
    {-3,     1,     {-90.0f, 0.0f, 1.0f, 0.0f},    {  90.0f, 0.0f, 0.0f, 1.0f}},
    {-3,     2,     {-90.0f, 0.0f, 1.0f, 0.0f},    NoTurn                     },
    {-2,    -3,     { 90.0f, 0.0f, 0.0f, 1.0f},    { -90.0f, 0.0f, 1.0f, 0.0f}},
    {-2,    -1,     { 90.0f, 0.0f, 0.0f, 1.0f},    { 180.0f, 0.0f, 1.0f, 0.0f}},
    {-2,     1,     { 90.0f, 0.0f, 0.0f, 1.0f},    NoTurn                     },
    {-2,     3,     { 90.0f, 0.0f, 0.0f, 1.0f},    {  90.0f, 0.0f, 1.0f, 0.0f}},
    {-1,    -3,     {-180.0f, 0.0f, 1.0f, 0.0f},   {  90.0f, 1.0f, 0.0f, 0.0f}},
    {-1,    -2,     {-180.0f, 0.0f, 1.0f, 0.0f},   { 180.0f, 1.0f, 0.0f, 0.0f}},
    {-1,     2,     {-180.0f, 0.0f, 1.0f, 0.0f},   NoTurn                     },
    {-1,     3,     {-180.0f, 0.0f, 1.0f, 0.0f},   { -90.0f, 1.0f, 0.0f, 0.0f}},
    { 1,    -3,     NoTurn,                        {  90.0f, 1.0f, 0.0f, 0.0f}},
    { 1,    -2,     NoTurn,                        { 180.0f, 1.0f, 0.0f, 0.0f}},
    { 1,     2,     NoTurn,                        NoTurn                     },
    { 1,     3,     NoTurn,                        { -90.0f, 1.0f, 0.0f, 0.0f}},
    { 2,    -3,     {-90.0f, 0.0f, 0.0f, 1.0f},    {  90.0f, 0.0f, 1.0f, 0.0f}},
    { 2,    -1,     {-90.0f, 0.0f, 0.0f, 1.0f},    NoTurn                     },
    { 2,     1,     {-90.0f, 0.0f, 0.0f, 1.0f},    { 180.0f, 0.0f, 1.0f, 0.0f}},
    { 2,     3,     {-90.0f, 0.0f, 0.0f, 1.0f},    { -90.0f, 0.0f, 1.0f, 0.0f}},
    { 3,    -2,     { 90.0f, 0.0f, 1.0f, 0.0f},    { 180.0f, 0.0f, 0.0f, 1.0f}},
    { 3,    -1,     { 90.0f, 0.0f, 1.0f, 0.0f},    { -90.0f, 0.0f, 0.0f, 1.0f}},
    { 3,     1,     { 90.0f, 0.0f, 1.0f, 0.0f},    {  90.0f, 0.0f, 0.0f, 1.0f}},
    { 3,     2,     { 90.0f, 0.0f, 1.0f, 0.0f},    NoTurn                     },
};
static_assert(sizeof(FixedTable) / sizeof(FixedTable[0]) == 24, "one row for each way a cube can lie");

bool isTurn(const Rotation& r)
{
    return r.x != 0.0f || r.y != 0.0f || r.z != 0.0f;
}

}  // namespace

void rollOrientation(int32_t dx, int32_t dz)
{
    // A quarter turn about world -z for a move along x, about world +x for one along z;
    // every right-hand side reads the codes from before the move.
    const int32_t x = game.axisX;
    const int32_t y = game.axisY;
    const int32_t z = game.axisZ;
    game.axisX = x * dz * dz + y * dx;
    game.axisY = z * dz - x * dx;
    game.axisZ = z * dx * dx - y * dz;
}

int fixedOrientation(int32_t axisX, int32_t axisY, Rotation out[2])
{
    for (const FixedRow& row : FixedTable) {
        if (row.axisX != axisX || row.axisY != axisY)
            continue;
        int count = 0;
        if (isTurn(row.first))
            out[count++] = row.first;
        if (isTurn(row.second))
            out[count++] = row.second;
        return count;
    }
    return 0;  // a pair no sequence of moves reaches: the sphere stays as drawn
}

Rotation axisOf(int32_t code, float angle)
{
    const float sign = code < 0 ? -1.0f : 1.0f;
    switch (code < 0 ? -code : code) {
    case 1: return {angle, sign, 0.0f, 0.0f};
    case 2: return {angle, 0.0f, sign, 0.0f};
    case 3: return {angle, 0.0f, 0.0f, sign};
    default: return {angle, 0.0f, 0.0f, 0.0f};
    }
}
