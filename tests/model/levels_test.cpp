// The level table and its loader: the table's layout, what a load writes, what every record holds, and the
// level alphabet with its reader and shape check.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/levels.h"
#include "game/state.h"


namespace {

// Reads the shared game's grid, which is stored column by column: x picks the run of BoardSize
// cells and z the place in it. The table runs the other way, row by row, so swapping the two
// indices here would read a mirrored board.
int32_t boardCell(int x, int z)
{
    return game.grid[x * BoardSize + z];
}

// loadLevel takes no argument and reads the number from game.level, so it has to be set first. The
// number stays there even when the load refuses it.
void loadLevelNumber(int level)
{
    game.level = level;
    loadLevel();
}

// The cells of one record as rows, z major, as the table stores them.
std::vector<int32_t> recordCells(int level)
{
    // A record is cols, rows, cols * rows cells, then startX and startZ, which makes 4 + cols *
    // rows words. The cells therefore begin at word 2, and the cell (x, z) is at z * cols + x in
    // the result.
    const int32_t* record = LevelTable + levelRecordOffset(level);
    return std::vector<int32_t>(record + 2, record + 2 + record[0] * record[1]);
}

TEST(LevelTable, IsOneStreamOf34RecordsThatEndsWithTheTable)
{
    // The size is in bytes: 19632 bytes are 4908 words of four bytes each.
    EXPECT_EQ(sizeof(LevelTable), 19632u);
    // Walk the stream by its own extents only, as the loader does.
    int at = 0;
    for (int level = 0; level < LevelCount; ++level) {
        // Both extent words must lie within the table before they are read. The check is fatal
        // because a wrong extent in one record would send every later step of the walk astray.
        ASSERT_LT(at + 1, LevelTableWords) << "record " << level << " begins past the table";
        EXPECT_EQ(LevelTable[at], LevelShapes[level].cols) << "level " << level;
        EXPECT_EQ(LevelTable[at + 1], LevelShapes[level].rows) << "level " << level;
        // Level 0 is 6 x 6 and takes 4 + 36 = 40 words, so level 1 begins at word 40; being 5 x 5,
        // it takes 29, and level 2 begins at word 69.
        at += 4 + LevelTable[at] * LevelTable[at + 1];
    }
    // Landing exactly on the end shows that no record is cut short and that no words are left over
    // after the last one.
    EXPECT_EQ(at, LevelTableWords);
}

TEST(LevelTable, HoldsTheThreeGivenLevelsWordForWord)
{
    const int32_t* level0 = LevelTable;
    // The extents 6 and 6 come first, then the row z = 0 (5 1 1 1 1 1) and the row z = 1 (5 1 0 0
    // 0 1). The two 5s are the void cells at (0, 0) and (0, 1).
    const std::vector<int32_t> head = {6, 6, 5, 1, 1, 1, 1, 1, 5, 1, 0, 0, 0, 1};
    // Words 32 to 39 of the record: the last row, with the exit code 3 at x = 3, then the start
    // cell (1, 4).
    const std::vector<int32_t> tail = {1, 1, 1, 3, 1, 1, 1, 4};
    EXPECT_EQ(std::vector<int32_t>(level0, level0 + head.size()), head);
    EXPECT_EQ(std::vector<int32_t>(level0 + 40 - tail.size(), level0 + 40), tail);

    const std::vector<int32_t> level1 = {
        1, 1, 1, 1, 1,
        1, 0, 0, 0, 1,
        1, 2, 2, 2, 1,
        1, 0, 0, 0, 1,
        1, 1, 3, 1, 1,
    };
    const std::vector<int32_t> level4 = {
        1, 1, 1, 1, 1, 1, 1, 1,
        1, 0, 2, 0, 0, 0, 0, 1,
        3, 2, 4, 4, 2, 0, 0, 1,
        1, 0, 2, 4, 4, 2, 0, 1,
        1, 0, 0, 2, 2, 0, 0, 1,
        1, 1, 1, 1, 1, 1, 1, 1,
    };
    EXPECT_EQ(recordCells(1), level1);
    EXPECT_EQ(recordCells(4), level4);
    // A record ends where the next one begins, so the two words before the offset of level 2 are
    // the start cell of level 1.
    const int32_t* end1 = LevelTable + levelRecordOffset(2);
    const int32_t* end4 = LevelTable + levelRecordOffset(5);
    EXPECT_EQ(std::vector<int32_t>(end1 - 2, end1), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(std::vector<int32_t>(end4 - 2, end4), (std::vector<int32_t>{6, 3}));
}

TEST(LoadLevel, PutsLevel0OnTheBoard)
{
    // Values that a load must replace. Without them, a load that forgot the undo flag or the axes
    // could pass on what was there already.
    game.undoValid = true;
    game.axisX = game.axisY = game.axisZ = 7;
    loadLevelNumber(0);
    EXPECT_EQ(game.cols, 6u);
    EXPECT_EQ(game.rows, 6u);
    EXPECT_EQ(boardCell(0, 0), Void);
    EXPECT_EQ(boardCell(0, 1), Void);
    EXPECT_EQ(boardCell(2, 3), Stone);
    EXPECT_EQ(boardCell(3, 5), Exit);
    EXPECT_EQ(game.cellX, 1u);
    EXPECT_EQ(game.cellZ, 4u);
    EXPECT_EQ(game.ballX, 1.0f);
    EXPECT_EQ(game.ballZ, 4.0f);
    EXPECT_EQ(game.axisX, -1);
    EXPECT_EQ(game.axisY, 2);
    EXPECT_EQ(game.axisZ, 3);
    EXPECT_EQ(game.themeOffset, 0);
    EXPECT_FALSE(game.undoValid);
}

TEST(LoadLevel, PicksTheThemeByLevelRange)
{
    const struct { int level, themeOffset; } cases[] = {
        {0, 0}, {7, 0}, {8, 5}, {15, 5}, {16, 10}, {23, 10}, {24, 15}, {33, 15},
    };
    for (const auto& c : cases) {
        // No level has this offset, so a load that leaves the theme alone fails instead of passing
        // on the previous case's value. The cases are the first and last level of each range.
        game.themeOffset = -1;
        loadLevelNumber(c.level);
        EXPECT_EQ(game.themeOffset, c.themeOffset) << "level " << c.level;
    }
}

TEST(LoadLevel, LeavesEarlierRecordsOutsideTheLevelsArea)
{
    // A board no record has touched: the walk, not the last load, decides what lies outside the area.
    for (int32_t& cell : game.grid)
        cell = 9;
    // Loading level 1 first writes the 6 x 6 cells of level 0, then its own 5 x 5 over them. What
    // remains of level 0 is the column x = 5 and the row z = 5, including its exit at (3, 5).
    loadLevelNumber(1);
    EXPECT_EQ(game.cols, 5u);
    EXPECT_EQ(game.rows, 5u);
    EXPECT_EQ(boardCell(3, 5), Exit);
    EXPECT_EQ(boardCell(5, 0), Wall);
    EXPECT_EQ(boardCell(5, 1), Wall);
    EXPECT_EQ(boardCell(0, 5), Wall);
    EXPECT_EQ(boardCell(6, 0), 9) << "no record reaches x = 6 before level 1";

    // No level is 30 wide, so the last column is never written.
    loadLevelNumber(33);
    for (int z = 0; z < BoardSize; ++z)
        EXPECT_EQ(boardCell(BoardSize - 1, z), 9);
}

TEST(LoadLevel, WritesItsFieldsAndNothingElse)
{
    // The first load settles the level number, the theme and the cells left by the records walked
    // on the way, so the second load of the same level can differ from the snapshot only through
    // what is changed in between.
    loadLevelNumber(6);
    // Play has moved the ball, pushed a stone, set a request, started a move and tilted the camera.
    game.grid[3 * BoardSize + 3] = Stone;
    game.cellX = 2;
    game.ballX = 2.5f;
    game.axisX = 3;
    game.undoValid = true;
    game.undoCellX = 4;
    game.undoLanding = Hole;
    game.moveDX = -1;
    game.moving = true;
    game.pushing = true;
    game.moveFromX = 1.5f;
    game.moveElapsed = 120.0f;
    game.rollAngle = 54.0f;
    game.viewTilt = -12.4f;
    game.inputLocked = true;
    game.keys[VkLeft] = true;

    // The snapshots are raw bytes, so that the comparison at the end covers the whole record,
    // including fields that this test does not name.
    GameState before;
    std::memcpy(static_cast<void*>(&before), &game, sizeof game);
    loadLevelNumber(6);
    GameState after;
    std::memcpy(static_cast<void*>(&after), &game, sizeof game);

    EXPECT_EQ(game.moveDX, 0);  // a request pending on the board before is dropped
    EXPECT_TRUE(game.moving);
    EXPECT_TRUE(game.pushing);
    EXPECT_EQ(game.viewTilt, -12.4f);
    // Only the flag is cleared. The saved undo values stay as they were, so they mean something
    // only while undoValid is set.
    EXPECT_EQ(game.undoCellX, 4u);
    EXPECT_FALSE(game.undoValid);
    EXPECT_EQ(game.cellX, 1u);
    EXPECT_EQ(game.axisX, -1);

    // Put the named fields back as they were: every other byte of the record must be untouched.
    for (uint32_t x = 0; x < after.cols; ++x)
        for (uint32_t z = 0; z < after.rows; ++z)
            after.grid[x * BoardSize + z] = before.grid[x * BoardSize + z];
    // The fields a load writes. One that loadLevel newly sets must be added here, or the byte
    // comparison below fails as soon as its value differs from the one before.
    after.cols = before.cols;
    after.rows = before.rows;
    after.cellX = before.cellX;
    after.cellZ = before.cellZ;
    after.ballX = before.ballX;
    after.ballZ = before.ballZ;
    after.axisX = before.axisX;
    after.axisY = before.axisY;
    after.axisZ = before.axisZ;
    after.undoValid = before.undoValid;
    after.moveDX = before.moveDX;
    after.moveDZ = before.moveDZ;
    after.themeOffset = before.themeOffset;
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

    // The game is shared by the tests of this program, and a load does not clear these flags, so
    // they are reset by hand for whatever runs next.
    game.moveDX = 0;
    game.moving = game.pushing = game.inputLocked = false;
    game.keys[VkLeft] = false;
}

TEST(LoadLevel, GivesTheSameStartEveryTime)
{
    // One level from each of the four theme ranges; 9 and 21 are also the two with an open left
    // edge.
    for (int level : {0, 9, 21, 33}) {
        loadLevelNumber(level);
        GameState first;
        std::memcpy(static_cast<void*>(&first), &game, sizeof game);
        // A restart after a push: the stored cells, the start cell and the orientation come back.
        game.grid[1 * BoardSize + 1] = Hole;
        game.cellX = 3;
        game.ballZ = 8.0f;
        game.axisY = -3;
        game.undoValid = true;
        loadLevelNumber(level);
        // The whole record can match because both loads walk the same records, so even the cells
        // beyond the level's area are written with the same values again.
        EXPECT_EQ(std::memcmp(&first, &game, sizeof game), 0) << "level " << level;
    }
}

TEST(LoadLevel, OutsideTheTableChangesNothing)
{
    loadLevelNumber(3);
    GameState before;
    std::memcpy(static_cast<void*>(&before), &game, sizeof game);
    for (int level : {LevelCount, -1}) {
        loadLevelNumber(level);
        // The helper has itself stored the refused number in game.level. It is put back before the
        // comparison, which then shows only what loadLevel changed.
        game.level = 3;
        EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0) << "level " << level;
    }
}

TEST(ReadLevel, FillsTheBoardItIsGivenAndWritesNothingElse)
{
    // The game holds another level, with a moved ball cell and a set undo flag, so that a reader
    // that wrote to the game instead of to its argument would show.
    loadLevelNumber(5);
    game.cellX = 3;
    game.undoValid = true;
    GameState before;
    std::memcpy(static_cast<void*>(&before), &game, sizeof game);

    Board board;
    for (int32_t& cell : board.grid)
        cell = 9;
    // No level has a negative extent or start, so a field the reader skips keeps a value that
    // fails below.
    board.cols = board.rows = board.startX = board.startZ = -7;
    ASSERT_TRUE(readLevel(1, &board));
    EXPECT_EQ(board.cols, 5);
    EXPECT_EQ(board.rows, 5);
    EXPECT_EQ(board.startX, 2);
    EXPECT_EQ(board.startZ, 1);
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(board.grid[x * BoardSize + z], recordCells(1)[z * 5 + x]) << "(" << x << ", " << z << ")";
    // Level 0's record is walked first: its cells stand beyond level 1's area, and the rest is as given.
    EXPECT_EQ(board.grid[3 * BoardSize + 5], Exit);
    EXPECT_EQ(board.grid[5 * BoardSize + 0], Wall);
    EXPECT_EQ(board.grid[6 * BoardSize + 0], 9);
    EXPECT_EQ(std::memcmp(&before, &game, sizeof game), 0) << "reading a level changed the game";

    // A refused number must leave the board as the last good read filled it, not cleared or half
    // written.
    const Board read = board;
    for (int level : {LevelCount, -1}) {
        EXPECT_FALSE(readLevel(level, &board)) << "level " << level;
        EXPECT_EQ(std::memcmp(&read, &board, sizeof board), 0) << "level " << level;
    }
}

TEST(LevelRecords, MeetTheirShapeAndKeepTheBallInside)
{
    for (int level = 0; level < LevelCount; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelShape& s = LevelShapes[level];
        const int32_t* record = LevelTable + levelRecordOffset(level);
        const int cols = record[0], rows = record[1];
        ASSERT_EQ(cols, s.cols);
        ASSERT_EQ(rows, s.rows);
        ASSERT_LE(cols, BoardSize);
        ASSERT_LE(rows, BoardSize);
        const int32_t* cells = record + 2;
        const int startX = cells[cols * rows], startZ = cells[cols * rows + 1];
        EXPECT_EQ(startX, s.startX);
        EXPECT_EQ(startZ, s.startZ);
        // The start has to be strictly inside the edge. The check is fatal because the next line
        // uses the two numbers as an index into the cells.
        ASSERT_TRUE(startX > 0 && startX < cols - 1 && startZ > 0 && startZ < rows - 1);
        EXPECT_EQ(cells[startZ * cols + startX], Floor);

        int count[6] = {};
        for (int z = 0; z < rows; ++z)
            for (int x = 0; x < cols; ++x) {
                const int32_t code = cells[z * cols + x];
                // Also the guard for the count below: the codes run from 0 to 5, and count has six
                // places.
                ASSERT_TRUE(code >= Floor && code <= Void) << "(" << x << ", " << z << ") holds " << code;
                ++count[code];
                const bool edge = x == 0 || z == 0 || x == cols - 1 || z == rows - 1;
                if (!edge)
                    continue;
                // An opening is only ever in the column x = 0, and the corners are excluded from
                // it. For level 9 the cells (0, 6) to (0, 10) must be floor, while every other
                // edge cell must be wall, void or exit.
                const bool open = x == 0 && z > 0 && z < rows - 1 && z >= s.openFrom && z <= s.openTo;
                if (open)
                    EXPECT_EQ(code, Floor) << "(" << x << ", " << z << ")";
                else
                    EXPECT_TRUE(code == Wall || code == Void || code == Exit) << "(" << x << ", " << z << ")";
            }
        EXPECT_EQ(count[Stone], s.stones);
        EXPECT_EQ(count[Hole], s.holes);
        EXPECT_EQ(count[Exit], s.exits);
        EXPECT_EQ(count[Void], s.voids);
        EXPECT_EQ(s.exits, (level == 10 || level == 21 || level == 29) ? 2 : 1);
    }
    // Only levels 9 and 21 open their left edge, at z 6 to 10 and at z 4.
    for (int level = 0; level < LevelCount; ++level) {
        const int expected = level == 9 ? 6 : level == 21 ? 4 : -1;
        EXPECT_EQ(LevelShapes[level].openFrom, expected) << "level " << level;
    }
    EXPECT_EQ(LevelShapes[9].openTo, 10);
    EXPECT_EQ(LevelShapes[21].openTo, 4);
}

// Level n drawn back from its packed record in the level alphabet, with its start marked.
std::vector<std::string> drawnFromTable(int level)
{
    const int32_t* record = LevelTable + levelRecordOffset(level);
    const int cols = record[0], rows = record[1];
    // For level 0 these are the words 2 + 36 = 38 and 39, the last two of its 40.
    const int startX = record[2 + cols * rows], startZ = record[3 + cols * rows];
    std::vector<std::string> drawing(static_cast<size_t>(rows), std::string(static_cast<size_t>(cols), '?'));
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < cols; ++x)
            drawing[z][x] = letterOfCell(record[2 + z * cols + x]);
    // The mark replaces the letter of the cell under it. Nothing is lost, since the start cell of
    // every record is floor.
    drawing[startZ][startX] = '@';
    return drawing;
}

const char* shapeFault(int level, const std::vector<std::string>& drawing)
{
    // The pointers borrow the text of the strings in drawing, so they hold only while it is
    // unchanged. The result is null when the drawing fits the level's shape.
    std::vector<const char*> rows;
    for (const std::string& row : drawing)
        rows.push_back(row.c_str());
    return levelShapeFault(level, rows.data(), static_cast<int>(rows.size()));
}

TEST(LevelAlphabet, EveryLevelDrawnBackFromItsRecordFitsItsShape)
{
    for (int level = 0; level < LevelCount; ++level)
        EXPECT_EQ(shapeFault(level, drawnFromTable(level)), nullptr) << "level " << level;
}

TEST(LevelAlphabet, TheShapeCheckNamesTheFirstRuleADrawingBreaks)
{
    // Level 0: 6 x 6, start (1, 4), two stones, one exit, two void cells.
    struct Case {
        const char* name;
        // Edits a copy of the drawing, addressed as d[z][x], to break the rule whose message
        // stands in fault.
        void (*change)(std::vector<std::string>&);
        const char* fault;
    } const cases[] = {
        {"a row too few",     [](std::vector<std::string>& d) { d.pop_back(); },
                              "every level is drawn with its extent"},
        {"a row too wide",    [](std::vector<std::string>& d) { d[2] += '#'; },
                              "every level is drawn with its extent"},
        {"no cell letter",    [](std::vector<std::string>& d) { d[2][2] = 'x'; },
                              "levels are drawn with the cell characters only"},
        {"the start moved",   [](std::vector<std::string>& d) { d[4][1] = '.'; d[3][1] = '@'; },
                              "every level marks its start cell, and only that, with '@'"},
        {"a second start",    [](std::vector<std::string>& d) { d[1][2] = '@'; },
                              "every level marks its start cell, and only that, with '@'"},
        {"a stone more",      [](std::vector<std::string>& d) { d[1][2] = 'o'; },
                              "every level has its numbers of stones, holes, exits and void cells"},
        {"an open edge",      [](std::vector<std::string>& d) { d[0][1] = '.'; },
                              "every level's edges are closed"},
    };
    const std::vector<std::string> level0 = drawnFromTable(0);
    // If (2, 1) were already a stone, the extra stone would change nothing. The open edge turns a
    // wall into floor, and neither is counted in a shape, so the numbers still agree and only the
    // edge rule can fail.
    ASSERT_EQ(level0[1][2], '.');  // the cells the cases change
    ASSERT_EQ(level0[0][1], '#');
    for (const Case& c : cases) {
        std::vector<std::string> drawing = level0;
        c.change(drawing);
        const char* fault = shapeFault(0, drawing);
        ASSERT_NE(fault, nullptr) << c.name;
        EXPECT_STREQ(fault, c.fault) << c.name;
    }
    // The drawing is a good one, so the level number alone is at fault.
    EXPECT_STREQ(shapeFault(LevelCount, level0), "no such level");
}

TEST(LevelAlphabet, TheReaderPutsADrawingAtTheCornerOrSaysWhatIsWrong)
{
    Board board;
    // The rows have 5, 6 and 3 letters; the longest sets cols to 6, and the short ones are filled
    // up with the cell given as the third argument, here Wall. A space inside a row is a void
    // cell, not a gap.
    const char* const drawn[] = {"#####", "#@o_E#", "# ."};
    ASSERT_EQ(readBoardRows(drawn, 3, Wall, &board), nullptr);
    EXPECT_EQ(board.cols, 6);
    EXPECT_EQ(board.rows, 3);
    EXPECT_EQ(board.startX, 1);
    EXPECT_EQ(board.startZ, 1);
    const int32_t expected[][6] = {
        {Wall, Wall,  Wall,  Wall, Wall, Wall},  // beyond the short first row: outside the drawing
        {Wall, Floor, Stone, Hole, Exit, Wall},
        {Wall, Void,  Floor, Wall, Wall, Wall},
    };
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(board.grid[x * BoardSize + z], expected[z][x]) << "(" << x << ", " << z << ")";
    // The fill covers the whole board, not only the 6 x 3 area of the drawing.
    EXPECT_EQ(board.grid[29 * BoardSize + 29], Wall);

    // One letter more than a row may have. In its case the row "@" comes first and supplies the
    // one start, so the width is the only thing wrong.
    const std::string wide(BoardSize + 1, '.');
    struct Refused {
        std::vector<const char*> rows;
        const char* fault;
    } const refused[] = {
        {{"#@$#"},             "a character that is no cell"},
        {{"#@.#", "#.@#"},     "not exactly one start '@'"},
        {{"#..#"},             "not exactly one start '@'"},
        {{"@", wide.c_str()},  "a row wider than the board"},
    };
    for (const Refused& r : refused)
        EXPECT_STREQ(readBoardRows(r.rows.data(), static_cast<int>(r.rows.size()), Floor, &board), r.fault);
    // One row too many, each with a start of its own. The drawing breaks the rule of one start as
    // well, yet the number of rows is the fault that is reported.
    const std::vector<const char*> deep(BoardSize + 1, "@");
    EXPECT_STREQ(readBoardRows(deep.data(), static_cast<int>(deep.size()), Floor, &board),
                 "more rows than the board has");
}

}  // namespace
