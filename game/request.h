// What a move request does on a board: the one rule shared by the game, the solver and the tests.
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
