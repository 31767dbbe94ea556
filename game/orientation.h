// The ball's orientation codes: their update at the finish of a move, and the fixed rotations they stand for.
#pragma once

#include <cstdint>

// One rotation: angle in degrees about the axis (x, y, z).
struct Rotation {
    float angle;
    float x, y, z;
};

// Updates axisX, axisY, axisZ of the game state for a finished move (dx, dz).
void rollOrientation(int32_t dx, int32_t dz);

// Writes the one or two rotations that turn the sphere to the orientation (axisX, axisY), to be issued in
// order; returns how many (0 for the pair (1, 2), and for a pair no sequence of moves reaches).
int fixedOrientation(int32_t axisX, int32_t axisY, Rotation out[2]);

// A rotation by angle about the unit vector of an orientation code: +-1 x, +-2 y, +-3 z.
Rotation axisOf(int32_t code, float angle);
