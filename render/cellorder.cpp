// Texture order: the board's draws regrouped by texture where no two of them that change places overlap.
#include "render/cellorder.h"

#include <cstring>

namespace {

// A cell can be drawn once every earlier cell whose rectangle overlaps its own has been drawn whole.
struct CellWork {
    uint16_t waiting;    // earlier cells with draws left whose rectangles overlap this one's
    uint16_t next, end;  // its draws left, in the given order
};

BoardDraw given[MostBoardDraws];
CellWork cells[MostBoardCells];

bool ready(const CellWork& c)
{
    return c.waiting == 0 && c.next < c.end;
}

// The cell has been drawn whole: the later cells that overlap it wait for one cell fewer.
void finishCell(int cell, const WindowRect* rects, int cellCount)
{
    for (int later = cell + 1; later < cellCount; ++later)
        if (cells[later].next < cells[later].end && rectsOverlap(rects[cell], rects[later]))
            --cells[later].waiting;
}

}  // namespace

void putInTextureOrder(BoardDraw* draws, int count, const WindowRect* cellRects, int cellCount, uint8_t bound)
{
    std::memcpy(given, draws, sizeof draws[0] * static_cast<size_t>(count));
    for (int c = 0; c < cellCount; ++c)
        cells[c] = {0, 0, 0};
    for (int i = 0; i < count; ++i) {
        CellWork& c = cells[given[i].cell];
        if (c.next == c.end)
            c.next = static_cast<uint16_t>(i);
        c.end = static_cast<uint16_t>(i + 1);
    }
    for (int later = 0; later < cellCount; ++later) {
        if (cells[later].next == cells[later].end)
            continue;
        for (int cell = 0; cell < later; ++cell)
            if (cells[cell].next < cells[cell].end && rectsOverlap(cellRects[cell], cellRects[later]))
                ++cells[later].waiting;
    }

    // Sweeps in the given order, each drawing every draw of one texture that can be drawn: a cell freed in
    // a sweep lies after the cell that freed it, so the same sweep reaches it.
    int placed = 0;
    uint8_t texture = bound;
    while (placed < count) {
        bool drew = false;
        for (int cell = 0; cell < cellCount; ++cell) {
            CellWork& c = cells[cell];
            if (!ready(c) || given[c.next].texture != texture)
                continue;
            while (c.next < c.end && given[c.next].texture == texture)
                draws[placed++] = given[c.next++];
            drew = true;
            if (c.next == c.end)
                finishCell(cell, cellRects, cellCount);
        }
        if (drew)
            continue;
        // Nothing more of this texture can be drawn: the next is the one that most of the draws ready bind.
        int ready256[256] = {};
        int best = -1;
        for (int cell = 0; cell < cellCount; ++cell) {
            const CellWork& c = cells[cell];
            if (!ready(c))
                continue;
            const uint8_t t = given[c.next].texture;
            ++ready256[t];
            if (best < 0 || ready256[t] > ready256[best])
                best = t;
        }
        if (best < 0)
            break;  // cannot happen: the earliest cell with draws left always waits for none
        texture = static_cast<uint8_t>(best);
    }
}
