// What a move request does on a board, and what a push does to it: the rules shared by the game, the solver
// and the tests.
#pragma once

#include <cstdint>

enum class RequestResult {
    Blocked,        // nothing starts; the request stays pending
    Roll,           // the ball rolls onto Floor or Exit
    PushOntoFloor,  // the stone ahead slides onto Floor and stays a stone
    PushIntoHole,   // the stone ahead drops into a Hole and fills it
};

// The code of cell (x, z) of a 30 x 30 board, or Wall for a position off the board.
int32_t cellAt(const int32_t* grid, int64_t x, int64_t z);

// What a request (dx, dz) from the ball's cell (x, z) leads to; reads the board only.
RequestResult classifyRequest(const int32_t* grid, int64_t x, int64_t z, int32_t dx, int32_t dz);

// The push's effect on the board, shared by the rules, the undo and the solver. (x, z) is the ball's cell as
// the push starts and (dx, dz) its direction; classifyRequest has found the push open.

// The stone ahead of the ball leaves its cell, which holds Floor from now on; it is carried until it lands.
void liftStone(int32_t* grid, int64_t x, int64_t z, int32_t dx, int32_t dz);

// The carried stone lands on the cell beyond: Floor becomes Stone; anything else (a Hole) becomes Floor, the
// stone filling it and gone. Returns the cell's former code, all that the undo needs.
int32_t landStone(int32_t* grid, int64_t x, int64_t z, int32_t dx, int32_t dz);

// A whole push at once, as the solver plays it: liftStone, then landStone, whose result it returns.
int32_t pushStone(int32_t* grid, int64_t x, int64_t z, int32_t dx, int32_t dz);

// Takes a push back: the stone stands on the cell ahead again, the landing cell holds `landing` again.
void unpushStone(int32_t* grid, int64_t x, int64_t z, int32_t dx, int32_t dz, int32_t landing);
