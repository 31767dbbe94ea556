// Test helpers for play on the game model: drawn boards, frames of the rules on the hand-set clock, replays.
#include "support/replay.h"

#include <gtest/gtest.h>

#include <cctype>

#include "game/levels.h"
#include "game/rules.h"
#include "game/state.h"
#include "support/fakeclock.h"

namespace {

// Lower-casing gives a roll and its push the same arrow key, so 'u' and 'U' both yield VkUp. Other
// letters yield -1, which must be caught before it indexes game.keys.
int keyOf(char move)
{
    switch (std::tolower(static_cast<unsigned char>(move))) {
    case 'u': return VkUp;
    case 'd': return VkDown;
    case 'l': return VkLeft;
    case 'r': return VkRight;
    default: return -1;
    }
}

}  // namespace

// The Exit at x 18, z 12 can be reached only through the Hole at x 18, z 11. The nearest stone, at
// x 15, z 4, lies 3 columns and 7 rows from it.
const std::vector<const char*> VastHall = {
    "####################",
    "#@.................#",
    "#..o..o..o..o..o...#",
    "#..................#",
    "#..o..o..o..o..o...#",
    "#..................#",
    "#..................#",
    "#..................#",
    "#..................#",
    "#..................#",
    "#..................#",
    "#................._#",
    "##################E#",
};

void putBoard(const std::vector<const char*>& rows)
{
    game = GameState{};
    game.inTitle = false;
    Board board;
    const char* fault = readBoardRows(rows.data(), static_cast<int>(rows.size()), Floor, &board);
    // A failed assertion leaves only this function: the caller runs on with a reset game and no
    // board placed.
    ASSERT_EQ(fault, nullptr) << fault;
    placeBoard(board);
}

std::string boardText()
{
    std::string text;
    for (uint32_t z = 0; z < game.rows; z++) {
        if (z > 0)
            text += '|';
        for (uint32_t x = 0; x < game.cols; x++) {
            const bool ball = x == game.cellX && z == game.cellZ;
            // The grid is stored column by column, hence x * BoardSize + z. The '@' hides whatever
            // cell the ball lies on.
            text += ball ? '@' : letterOfCell(game.grid[x * BoardSize + z]);
        }
    }
    return text;
}

int stonesMinusHoles()
{
    int count = 0;
    for (uint32_t x = 0; x < game.cols; x++)
        for (uint32_t z = 0; z < game.rows; z++) {
            const int32_t code = game.grid[x * BoardSize + z];
            // A Stone adds 1, a Hole takes 1 away, and other cells add 0: three stones and two
            // holes give 1.
            count += (code == Stone) - (code == Hole);
        }
    return count;
}

void startLevel(int level)
{
    game = GameState{};
    // Set after the reset, which would wipe it, and before the loader runs.
    game.level = level;
    loadLevel();
    game.inTitle = false;
    game.showIntro = false;
}

int playUntilIdle(double stepMs, int limit)
{
    int frames = 0;
    // A move still running at the limit ends the loop too, so a caller that must know checks
    // game.moving.
    while (game.moving && frames < limit) {
        advanceFakeTime(stepMs);
        playFrame();
        frames++;
    }
    return frames;
}

ReplayResult replayMoves(const std::string& moves)
{
    ReplayResult result;
    for (size_t i = 0; i < moves.size(); i++) {
        const int move = static_cast<int>(i);
        const int key = keyOf(moves[i]);
        if (key < 0) {
            result.failedAtMove = move;
            result.error = std::string("not a move letter: '") + moves[i] + "'";
            return result;
        }
        const bool push = std::isupper(static_cast<unsigned char>(moves[i])) != 0;
        const int levelBefore = game.level;

        game.keys[key] = true;
        advanceFakeTime(17.0);
        playFrame();
        result.frames++;
        // Both flags are read after the first frame, because playUntilIdle runs on until moving is
        // cleared.
        const bool started = game.moving;
        const bool pushed = game.pushing;
        if (started)
            result.frames += playUntilIdle();
        // Released before the checks below, so no early return leaves the key down.
        game.keys[key] = false;

        if (!started) {
            result.failedAtMove = move;
            result.error = "blocked";
            return result;
        }
        if (pushed != push) {
            result.failedAtMove = move;
            result.error = push ? "rolled where a push was written" : "pushed where a roll was written";
            return result;
        }
        if (pushed)
            result.pushes++;
        if (game.showIntro && game.level == levelBefore + 1) {
            result.won = true;
            result.wonAtMove = move;
            return result;
        }
    }
    // Reached without a win or a failure: wonAtMove and failedAtMove are both still -1.
    return result;
}
