// The level table, packed at compile time from readable rows, and the loader that walks it onto the board.
#include "game/levels.h"

#include "game/state.h"

namespace {

// One level as drawn in game/level_rows.inc: row z is row[z], column x its x-th character.
//   '#' Wall   '.' Floor   '@' Floor with the ball's start   'o' Stone   '_' Hole   'E' Exit   ' ' Void
struct LevelRows {
    const char* row[BoardSize];
};

constexpr LevelRows LevelRowsTable[LevelCount] = {
#include "game/level_rows.inc"
};
static_assert(sizeof(LevelRowsTable) / sizeof(LevelRowsTable[0]) == LevelCount, "one drawing per level");

constexpr int32_t cellCode(char c)
{
    switch (c) {
    case '.': case '@': return Floor;
    case '#':           return Wall;
    case 'o':           return Stone;
    case 'E':           return Exit;
    case '_':           return Hole;
    case ' ':           return Void;
    default:            return -1;  // not a cell: the checks below refuse it
    }
}

constexpr int textLength(const char* s)
{
    int n = 0;
    while (s[n] != '\0')
        ++n;
    return n;
}

constexpr int drawnRows(int level)
{
    int n = 0;
    while (n < BoardSize && LevelRowsTable[level].row[n] != nullptr)
        ++n;
    return n;
}

// Every row as wide as the level, as many rows as the level is deep.
constexpr bool hasShape(int level)
{
    const LevelShape& s = LevelShapes[level];
    if (drawnRows(level) != s.rows)
        return false;
    for (int z = 0; z < s.rows; ++z)
        if (textLength(LevelRowsTable[level].row[z]) != s.cols)
            return false;
    return true;
}

constexpr char drawnCell(int level, int x, int z)
{
    return LevelRowsTable[level].row[z][x];
}

constexpr bool hasOnlyCellCodes(int level)
{
    const LevelShape& s = LevelShapes[level];
    for (int z = 0; z < s.rows; ++z)
        for (int x = 0; x < s.cols; ++x)
            if (cellCode(drawnCell(level, x, z)) < 0)
                return false;
    return true;
}

// Exactly one '@', at the start cell of the shape table.
constexpr bool hasStart(int level)
{
    const LevelShape& s = LevelShapes[level];
    int starts = 0;
    for (int z = 0; z < s.rows; ++z)
        for (int x = 0; x < s.cols; ++x)
            if (drawnCell(level, x, z) == '@')
                starts += (x == s.startX && z == s.startZ) ? 1 : 100;
    return starts == 1;
}

constexpr bool hasCounts(int level)
{
    const LevelShape& s = LevelShapes[level];
    int count[6] = {};
    for (int z = 0; z < s.rows; ++z)
        for (int x = 0; x < s.cols; ++x)
            ++count[cellCode(drawnCell(level, x, z))];
    return count[Stone] == s.stones && count[Hole] == s.holes && count[Exit] == s.exits && count[Void] == s.voids;
}

// The edges hold only Wall, Void and Exit, except the open run of Floor on x = 0 that the shape names.
constexpr bool hasClosedEdges(int level)
{
    const LevelShape& s = LevelShapes[level];
    for (int z = 0; z < s.rows; ++z)
        for (int x = 0; x < s.cols; ++x) {
            if (x != 0 && z != 0 && x != s.cols - 1 && z != s.rows - 1)
                continue;
            const int32_t code = cellCode(drawnCell(level, x, z));
            const bool open = x == 0 && z != 0 && z != s.rows - 1 && z >= s.openFrom && z <= s.openTo;
            if (open ? code != Floor : (code != Wall && code != Void && code != Exit))
                return false;
        }
    return true;
}

constexpr bool allLevels(bool (*check)(int))
{
    for (int level = 0; level < LevelCount; ++level)
        if (!check(level))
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
                packed.words[at++] = cellCode(drawnCell(level, x, z));
        packed.words[at++] = s.startX;
        packed.words[at++] = s.startZ;
    }
    return packed;
}

constexpr PackedLevels packedLevels = packLevels();

}  // namespace

const int32_t (&LevelTable)[LevelTableWords] = packedLevels.words;

void loadLevel()
{
    // A level outside the table would walk past its end and write a stranger's words over the board.
    if (game.level < 0 || game.level >= LevelCount)
        return;
    // Every record up to the wanted one is written onto the board in turn; only the stream's own extents say
    // where the next record begins.
    const int32_t* word = LevelTable;
    for (int32_t n = 0; n <= game.level; ++n) {
        game.cols = static_cast<uint32_t>(word[0]);
        game.rows = static_cast<uint32_t>(word[1]);
        word += 2;
        for (uint32_t z = 0; z < game.rows; ++z)
            for (uint32_t x = 0; x < game.cols; ++x)
                game.grid[x * BoardSize + z] = *word++;
        game.cellX = static_cast<uint32_t>(word[0]);
        game.cellZ = static_cast<uint32_t>(word[1]);
        word += 2;
    }
    game.ballX = static_cast<float>(game.cellX);
    game.ballZ = static_cast<float>(game.cellZ);
    game.axisX = -1;
    game.axisY = 2;
    game.axisZ = 3;
    game.undoValid = false;
    // A request left pending on the board before would roll the ball off on its own.
    game.moveDX = 0;
    game.moveDZ = 0;
    game.themeOffset = game.level >= 24 ? 15 : game.level >= 16 ? 10 : game.level >= 8 ? 5 : 0;
}
