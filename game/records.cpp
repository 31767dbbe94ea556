// The fewest pushes of the levels, and the best wins.
#include "game/records.h"

const int32_t LevelFewestPushes[LevelCount] = {
     3,  3,  4,  6,  7,  9, 10, 14,  // the beach
    19, 14, 14, 13, 19, 27, 18, 19,  // the warehouse
    30, 21, 21, 19, 28, 30, 28, 36,  // the temple
    27, 39, 25, 27, 43, 45, 46, 39,  // Egypt
    55, 62,                          // the finales
};
static_assert(sizeof(LevelFewestPushes) / sizeof(LevelFewestPushes[0]) == LevelCount, "one count per level");

bool beatsRecord(const LevelRecord& a, const LevelRecord& b)
{
    if (a.pushes < 0)
        return false;
    if (b.pushes < 0)
        return true;
    return a.pushes < b.pushes || (a.pushes == b.pushes && a.moves < b.moves);
}

void recordWin()
{
    if (game.level < 0 || game.level >= LevelCount)
        return;
    game.wonLevel = game.level;
    game.won = LevelRecord{game.pushCount, game.moveCount};
    LevelRecord& best = game.records[game.level];
    game.wonRecord = beatsRecord(game.won, best);
    if (game.wonRecord)
        best = game.won;
}
