// The embedded level table, the fixed shape of each level, the loader that puts one level onto the board, and
// the level alphabet with its reader, for every board drawn as rows of characters.
#pragma once

#include <cstdint>

#include "game/state.h"

constexpr int LevelTableWords = 4908;

// 34 records back to back: cols, rows, cols x rows cell codes row by row, startX, startZ.
// One contiguous read-only array, filled at compile time from the readable rows in game/level_rows.inc.
extern const int32_t (&LevelTable)[LevelTableWords];

// What every level's record is held to: its extent, start cell and the number of cells of each code.
// openFrom..openTo is the run of Floor cells on the x = 0 edge (-1 when the edge is closed).
struct LevelShape {
    int32_t cols, rows, startX, startZ;
    int32_t stones, holes, exits, voids;
    int32_t openFrom, openTo;
};

constexpr LevelShape LevelShapes[LevelCount] = {
    //cols rows  sx  sz  stone hole exit void  open edge
    {  6,   6,   1,  4,     2,   0,   1,   2,  -1, -1 },  //  0
    {  5,   5,   2,  1,     3,   0,   1,   0,  -1, -1 },  //  1
    {  6,   7,   3,  1,     8,   0,   1,   0,  -1, -1 },  //  2
    {  5,   8,   2,  1,     6,   0,   1,   0,  -1, -1 },  //  3
    {  8,   6,   6,  3,     7,   4,   1,   0,  -1, -1 },  //  4
    { 10,  10,   5,  1,     3,   3,   1,  11,  -1, -1 },  //  5
    { 11,   7,   1,  3,     9,  24,   1,   0,  -1, -1 },  //  6
    { 17,   8,   4,  2,    15,  40,   1,   9,  -1, -1 },  //  7
    { 11,  11,   5,  5,    17,   8,   1,   0,  -1, -1 },  //  8
    { 16,  16,   7,  7,    12,  76,   1,  96,   6, 10 },  //  9
    { 16,  13,  13,  3,    39,   0,   2,  43,  -1, -1 },  // 10
    { 10,   8,   7,  3,     4,   4,   1,  12,  -1, -1 },  // 11
    { 10,  10,   1,  1,    13,  32,   1,   0,  -1, -1 },  // 12
    { 13,  13,   1,  6,    21,  37,   1,   0,  -1, -1 },  // 13
    { 11,  10,   4,  6,    12,  13,   1,  23,  -1, -1 },  // 14
    { 11,   8,   6,  5,     8,  11,   1,   7,  -1, -1 },  // 15
    { 12,   9,   5,  4,    12,  22,   1,   0,  -1, -1 },  // 16
    { 12,  11,   2,  9,    21,   0,   1,  16,  -1, -1 },  // 17
    { 12,   8,   6,  6,    16,  31,   1,   3,  -1, -1 },  // 18
    { 11,  11,   9,  9,    23,   0,   1,  22,  -1, -1 },  // 19
    { 12,  12,   2,  9,    18,  33,   1,   0,  -1, -1 },  // 20
    {  9,  11,   4,  5,    20,  12,   2,   0,   4,  4 },  // 21
    { 13,  13,  11,  7,    12,  40,   1,  48,  -1, -1 },  // 22
    { 13,  10,   9,  5,    14,  40,   1,   0,  -1, -1 },  // 23
    { 12,  11,   9,  3,    17,  18,   1,  21,  -1, -1 },  // 24
    { 16,   8,   1,  3,    25,  38,   1,   0,  -1, -1 },  // 25
    { 13,   7,   6,  3,    11,  18,   1,   0,  -1, -1 },  // 26
    { 20,  15,  16, 11,    16,  25,   1,  75,  -1, -1 },  // 27
    { 15,  11,   1,  3,    21,  33,   1,   3,  -1, -1 },  // 28
    { 19,  11,   1,  4,    31,  44,   2,  32,  -1, -1 },  // 29
    { 13,  12,   6,  9,    25,  18,   1,  43,  -1, -1 },  // 30
    { 18,   9,  13,  4,    19,  21,   1,  13,  -1, -1 },  // 31
    { 23,  18,  17,  1,    79,   3,   1,  96,  -1, -1 },  // 32
    { 20,  19,  10,  8,    41,  41,   1,  87,  -1, -1 },  // 33
};

// Word offset of level n's record in LevelTable, found by walking the records before it.
constexpr int levelRecordOffset(int n)
{
    int offset = 0;
    for (int i = 0; i < n; ++i)
        offset += 4 + LevelShapes[i].cols * LevelShapes[i].rows;
    return offset;
}
static_assert(levelRecordOffset(LevelCount) == LevelTableWords, "the level shapes fill the table exactly");

// The level alphabet, in which the table's levels, the tools' templates and the tests' boards are drawn:
//   '#' Wall   '.' Floor   '@' Floor with the ball's start   'o' Stone   '_' Hole   'E' Exit   ' ' Void
// The code a character draws, or -1 for a character that is no cell.
constexpr int32_t cellOfLetter(char c)
{
    switch (c) {
    case '.': case '@': return Floor;
    case '#':           return Wall;
    case 'o':           return Stone;
    case 'E':           return Exit;
    case '_':           return Hole;
    case ' ':           return Void;
    default:            return -1;
    }
}

// The character that draws a code ('.' for Floor), or '?' for a code that has none.
constexpr char letterOfCell(int32_t code)
{
    switch (code) {
    case Floor: return '.';
    case Wall:  return '#';
    case Stone: return 'o';
    case Exit:  return 'E';
    case Hole:  return '_';
    case Void:  return ' ';
    default:    return '?';
    }
}

// A board as every loader fills it: a level of the table (readLevel) or one drawn in the level alphabet
// (readBoardRows). The game plays it (placeBoard), the level tools search it and the tests set it up.
struct Board {
    int32_t grid[BoardSize * BoardSize];  // cell codes, element x * 30 + z
    int32_t cols, rows;                   // the level's extent along x and z
    int32_t startX, startZ;               // the ball's start cell
};

// The name of level `level` (0 to 33) as the player reads it: a few lower-case words ("first push", "great
// hall"), at most LevelNameLength characters, no two levels alike; static text of the level table. The empty
// text for a level outside the table.
constexpr int LevelNameLength = 16;
const char* levelName(int level);

// Reads `count` rows (row z is rows[z], its x-th character column x; rows may differ in width) onto out->grid
// at the board's corner, every other element holding `outside`. Null when the drawing is a board; otherwise
// what is wrong with it: larger than the board, a character outside the alphabet, not exactly one start.
const char* readBoardRows(const char* const* rows, int count, int32_t outside, Board* out);

// Holds rows drawn for level `level` to the level's fixed shape, as the table's own levels are held at compile
// time: its extent, the cell characters only, one start at the shape's start cell, its numbers of stones,
// holes, exits and void cells, its closed edges. Null when the drawing fits, otherwise the rule it breaks first.
const char* levelShapeFault(int level, const char* const* rows, int count);

// Walks the table's records 0 to `level` onto `board`, each writing its extent, its cells and its start cell
// over the one before: the board ends as level `level`, with what earlier records left beyond its area, and
// every cell no record up to `level` reaches keeps what `board` held. Reads and writes nothing else. False,
// with `board` untouched, for a level outside 0 to 33, whose walk would run past the table's end.
bool readLevel(int level, Board* board);

// Puts a board into play: writes cols, rows and the whole grid, puts the ball at rest on the start cell (its
// cell and drawn position) in the initial orientation, drops the undo record and the pending move request,
// and sets the move and push counts to 0. Nothing else changes.
void placeBoard(const Board& board);

// Puts level `game.level` (0 to 33) onto the board: its board read by readLevel over the game's own, so that
// cells outside the level keep what they held, put into play by placeBoard; and picks themeOffset. Does
// nothing for a level outside the table.
void loadLevel();
