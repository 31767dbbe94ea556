// The level table, packed at compile time from readable rows, and the loader that walks it onto the board.
#include "game/levels.h"

#include <algorithm>
#include <iterator>

#include "game/state.h"

namespace {

// One level as drawn in game/level_rows.inc: its name, and its rows in the level alphabet (row z is row[z],
// column x its x-th character).
struct LevelRows {
    const char* name;
    const char* row[BoardSize];
};

constexpr LevelRows LevelRowsTable[LevelCount] = {
#include "game/level_rows.inc"
};
static_assert(sizeof(LevelRowsTable) / sizeof(LevelRowsTable[0]) == LevelCount, "one drawing per level");

constexpr int textLength(const char* s)
{
    int n = 0;
    while (s[n] != '\0')
        ++n;
    return n;
}

// Every level has a name of its own: not empty, at most LevelNameLength characters, and no two alike.
constexpr bool sameText(const char* a, const char* b)
{
    int i = 0;
    while (a[i] != '\0' && a[i] == b[i])
        ++i;
    return a[i] == b[i];
}

constexpr bool namesAreDistinct()
{
    for (int level = 0; level < LevelCount; ++level) {
        const char* name = LevelRowsTable[level].name;
        if (name == nullptr || name[0] == '\0' || textLength(name) > LevelNameLength)
            return false;
        for (int other = 0; other < level; ++other)
            if (sameText(LevelRowsTable[level].name, LevelRowsTable[other].name))
                return false;
    }
    return true;
}
static_assert(namesAreDistinct(), "every level has a name of its own");

constexpr int drawnRows(int level)
{
    int n = 0;
    while (n < BoardSize && LevelRowsTable[level].row[n] != nullptr)
        ++n;
    return n;
}

// Rows drawn for a level: the table's own, or a tool's at run time. The checks below take them in this
// order, each relying on the ones before.
struct Drawing {
    const char* const* row;
    int count;
};

constexpr Drawing tableDrawing(int level)
{
    return {LevelRowsTable[level].row, drawnRows(level)};
}

// Every row as wide as the level, as many rows as the level is deep.
constexpr bool hasShape(int level, Drawing d)
{
    const LevelShape& s = LevelShapes[level];
    if (d.count != s.rows)
        return false;
    for (int z = 0; z < s.rows; ++z)
        if (d.row[z] == nullptr || textLength(d.row[z]) != s.cols)
            return false;
    return true;
}

constexpr bool hasOnlyCellCodes(int level, Drawing d)
{
    const LevelShape& s = LevelShapes[level];
    for (int z = 0; z < s.rows; ++z)
        for (int x = 0; x < s.cols; ++x)
            if (cellOfLetter(d.row[z][x]) < 0)
                return false;
    return true;
}

// Exactly one '@', at the start cell of the shape table.
constexpr bool hasStart(int level, Drawing d)
{
    const LevelShape& s = LevelShapes[level];
    int starts = 0;
    for (int z = 0; z < s.rows; ++z)
        for (int x = 0; x < s.cols; ++x)
            if (d.row[z][x] == '@')
                starts += (x == s.startX && z == s.startZ) ? 1 : 100;
    return starts == 1;
}

constexpr bool hasCounts(int level, Drawing d)
{
    const LevelShape& s = LevelShapes[level];
    int count[6] = {};
    for (int z = 0; z < s.rows; ++z)
        for (int x = 0; x < s.cols; ++x)
            ++count[cellOfLetter(d.row[z][x])];
    return count[Stone] == s.stones && count[Hole] == s.holes && count[Exit] == s.exits && count[Void] == s.voids;
}

// The edges hold only Wall, Void and Exit, except the open run of Floor on x = 0 that the shape names.
constexpr bool hasClosedEdges(int level, Drawing d)
{
    const LevelShape& s = LevelShapes[level];
    for (int z = 0; z < s.rows; ++z)
        for (int x = 0; x < s.cols; ++x) {
            if (x != 0 && z != 0 && x != s.cols - 1 && z != s.rows - 1)
                continue;
            const int32_t code = cellOfLetter(d.row[z][x]);
            const bool open = x == 0 && z != 0 && z != s.rows - 1 && z >= s.openFrom && z <= s.openTo;
            if (open ? code != Floor : (code != Wall && code != Void && code != Exit))
                return false;
        }
    return true;
}

// The checks in their order, each with its plain message.
struct ShapeCheck {
    bool (*holds)(int, Drawing);
    const char* message;
};

constexpr ShapeCheck ShapeChecks[] = {
    {hasShape,         "every level is drawn with its extent"},
    {hasOnlyCellCodes, "levels are drawn with the cell characters only"},
    {hasStart,         "every level marks its start cell, and only that, with '@'"},
    {hasCounts,        "every level has its numbers of stones, holes, exits and void cells"},
    {hasClosedEdges,   "every level's edges are closed"},
};

constexpr bool allLevels(bool (*check)(int, Drawing))
{
    for (int level = 0; level < LevelCount; ++level)
        if (!check(level, tableDrawing(level)))
            return false;
    return true;
}

static_assert(allLevels(hasShape), "every level is drawn with its extent");
static_assert(allLevels(hasOnlyCellCodes), "levels are drawn with the cell characters only");
static_assert(allLevels(hasStart), "every level marks its start cell, and only that, with '@'");
static_assert(allLevels(hasCounts), "every level has its numbers of stones, holes, exits and void cells");
static_assert(allLevels(hasClosedEdges), "every level's edges are closed");

struct PackedLevels {
    int32_t words[LevelTableWords];
};

constexpr PackedLevels packLevels()
{
    PackedLevels packed = {};
    int at = 0;
    for (int level = 0; level < LevelCount; ++level) {
        const LevelShape& s = LevelShapes[level];
        packed.words[at++] = s.cols;
        packed.words[at++] = s.rows;
        for (int z = 0; z < s.rows; ++z)
            for (int x = 0; x < s.cols; ++x)
                packed.words[at++] = cellOfLetter(LevelRowsTable[level].row[z][x]);
        packed.words[at++] = s.startX;
        packed.words[at++] = s.startZ;
    }
    return packed;
}

constexpr PackedLevels packedLevels = packLevels();

}  // namespace

const int32_t (&LevelTable)[LevelTableWords] = packedLevels.words;

const char* levelName(int level)
{
    return level >= 0 && level < LevelCount ? LevelRowsTable[level].name : "";
}

const char* readBoardRows(const char* const* rows, int count, int32_t outside, Board* out)
{
    for (int32_t& cell : out->grid)
        cell = outside;
    out->cols = 0;
    out->rows = count;
    out->startX = out->startZ = 0;
    if (count < 0 || count > BoardSize)
        return "more rows than the board has";
    int starts = 0;
    for (int z = 0; z < count; ++z) {
        const int width = textLength(rows[z]);
        if (width > BoardSize)
            return "a row wider than the board";
        if (width > out->cols)
            out->cols = width;
        for (int x = 0; x < width; ++x) {
            const int32_t code = cellOfLetter(rows[z][x]);
            if (code < 0)
                return "a character that is no cell";
            out->grid[x * BoardSize + z] = code;
            if (rows[z][x] == '@') {
                out->startX = x;
                out->startZ = z;
                ++starts;
            }
        }
    }
    return starts == 1 ? nullptr : "not exactly one start '@'";
}

const char* levelShapeFault(int level, const char* const* rows, int count)
{
    if (level < 0 || level >= LevelCount)
        return "no such level";
    const Drawing drawing = {rows, count};
    for (const ShapeCheck& check : ShapeChecks)
        if (!check.holds(level, drawing))
            return check.message;
    return nullptr;
}

bool readLevel(int level, Board* board)
{
    // A level outside the table would walk past its end and write a stranger's words over the board.
    if (level < 0 || level >= LevelCount)
        return false;
    // Every record up to the wanted one is written onto the board in turn; only the stream's own extents say
    // where the next record begins.
    const int32_t* word = LevelTable;
    for (int n = 0; n <= level; ++n) {
        board->cols = word[0];
        board->rows = word[1];
        word += 2;
        for (int32_t z = 0; z < board->rows; ++z)
            for (int32_t x = 0; x < board->cols; ++x)
                board->grid[x * BoardSize + z] = *word++;
        board->startX = word[0];
        board->startZ = word[1];
        word += 2;
    }
    return true;
}

void placeBoard(const Board& board)
{
    std::copy(std::begin(board.grid), std::end(board.grid), game.grid);
    game.cols = static_cast<uint32_t>(board.cols);
    game.rows = static_cast<uint32_t>(board.rows);
    game.cellX = static_cast<uint32_t>(board.startX);
    game.cellZ = static_cast<uint32_t>(board.startZ);
    game.ballX = static_cast<float>(game.cellX);
    game.ballZ = static_cast<float>(game.cellZ);
    game.axisX = -1;
    game.axisY = 2;
    game.axisZ = 3;
    game.undoValid = false;
    game.moveCount = 0;
    game.pushCount = 0;
    // A request left pending on the board before would roll the ball off on its own.
    game.moveDX = 0;
    game.moveDZ = 0;
}

void loadLevel()
{
    Board board;
    std::copy(std::begin(game.grid), std::end(game.grid), board.grid);
    if (!readLevel(game.level, &board))
        return;
    placeBoard(board);
    game.themeOffset = game.level >= 24 ? 15 : game.level >= 16 ? 10 : game.level >= 8 ? 5 : 0;
}
