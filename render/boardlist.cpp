// The still board: the level's cells compiled into one display list, and compiled again when they change.
#include "render/boardlist.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstring>

#include "game/state.h"
#include "render/board.h"

namespace {

// What the list was compiled from. Comparing the board itself in each frame finds every change,
// whoever made it: a push that lifts or lands a stone, an undo, a restart, a level loaded.
struct CompiledBoard {
    bool valid;
    int32_t grid[BoardSize * BoardSize];
    uint32_t cols, rows;
    int32_t themeOffset;
};

CompiledBoard compiled;
uint32_t boardList = 0;

bool boardChanged()
{
    return !compiled.valid || compiled.cols != game.cols || compiled.rows != game.rows ||
           compiled.themeOffset != game.themeOffset ||
           std::memcmp(compiled.grid, game.grid, sizeof compiled.grid) != 0;
}

void rememberBoard()
{
    compiled.valid = true;
    std::memcpy(compiled.grid, game.grid, sizeof compiled.grid);
    compiled.cols = game.cols;
    compiled.rows = game.rows;
    compiled.themeOffset = game.themeOffset;
}

}  // namespace

void buildBoardList()
{
    boardList = glGenLists(1);
    compiled.valid = false;
}

void deleteBoardList()
{
    if (boardList)
        glDeleteLists(boardList, 1);
    boardList = 0;
    compiled.valid = false;
}

void drawStillBoard()
{
    if (!boardList) {
        drawEveryCell();
        return;
    }
    // The list keeps the cells' own translations there and back, so every matrix, and so every pixel,
    // is what the cell-by-cell drawing gives; what it saves is the calls.
    if (boardChanged()) {
        glNewList(boardList, GL_COMPILE);
        drawEveryCell();
        glEndList();
        rememberBoard();
    }
    glCallList(boardList);
}
