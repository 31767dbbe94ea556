// The best wins: a win beats a record by fewer pushes, or as many with fewer moves, and a record is never
// lowered.
#include <gtest/gtest.h>

#include "game/records.h"
#include "game/state.h"

namespace {

TEST(Records, AWinRaisesTheRecordOnlyWhenItBeatsIt)
{
    const struct {
        LevelRecord before, win;
        bool newBest;
        LevelRecord after;
    } cases[] = {
        {{-1, -1}, {5, 20}, true,  {5, 20}},  // the first win
        {{5, 20},  {5, 25}, false, {5, 20}},  // as many pushes, more moves
        {{5, 20},  {5, 20}, false, {5, 20}},  // the same again is no new best
        {{5, 20},  {5, 18}, true,  {5, 18}},
        {{5, 20},  {4, 99}, true,  {4, 99}},  // pushes first, whatever the moves
        {{5, 20},  {6, 10}, false, {5, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before.pushes << "/" << c.before.moves << " won with " << c.win.pushes
                                        << "/" << c.win.moves);
        game = GameState{};
        game.level = 7;
        game.records[7] = c.before;
        game.pushCount = c.win.pushes;
        game.moveCount = c.win.moves;
        recordWin();
        EXPECT_EQ(game.wonLevel, 7);
        EXPECT_EQ(game.won.pushes, c.win.pushes);
        EXPECT_EQ(game.won.moves, c.win.moves);
        EXPECT_EQ(game.wonRecord, c.newBest);
        EXPECT_EQ(game.records[7].pushes, c.after.pushes);
        EXPECT_EQ(game.records[7].moves, c.after.moves);
        EXPECT_EQ(game.records[6].pushes, -1) << "another level's record changed";
    }
    game = GameState{};
}

}  // namespace
