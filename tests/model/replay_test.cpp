// Every stored solution, replayed as key presses through the game's own frame of play, wins its level on its
// last move, counted as it was played; and the model's fewest pushes are the solutions' own.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game/records.h"
#include "game/state.h"
#include "support/fakeclock.h"
#include "support/replay.h"

namespace {

struct Solution {
    int level;
    const char* moves;
};

const Solution Solutions[] = {
#include "level_solutions.inc"
};

class Replay : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useFakeClock(); }
};

TEST_F(Replay, EachStoredSolutionWinsItsLevelOnItsLastMove)
{
    bool seen[LevelCount] = {};
    for (const Solution& s : Solutions) {
        SCOPED_TRACE("level " + std::to_string(s.level));
        ASSERT_GE(s.level, 0);
        ASSERT_LT(s.level, LevelCount);
        EXPECT_FALSE(seen[s.level]) << "stored twice";
        seen[s.level] = true;

        const std::string moves = s.moves;
        int uppercase = 0;
        for (char c : moves)
            uppercase += std::isupper(static_cast<unsigned char>(c)) != 0;

        setFakeTime(1000.0);
        startLevel(s.level);
        const ReplayResult r = replayMoves(moves);
        EXPECT_EQ(r.failedAtMove, -1) << r.error << " at move " << r.failedAtMove << " ('"
                                      << (r.failedAtMove >= 0 ? moves[r.failedAtMove] : ' ') << "')";
        EXPECT_TRUE(r.won);
        EXPECT_EQ(r.wonAtMove, int(moves.size()) - 1) << "won early, after " << r.frames << " frames";
        EXPECT_EQ(r.pushes, uppercase);
        // Every move takes its 200 ms: the frame that starts it and twelve 17 ms apart, the last the first past
        // 200 ms, which finishes it.
        EXPECT_EQ(r.frames, 13 * static_cast<int>(moves.size()));
        EXPECT_EQ(game.level, s.level + 1);
        // The win's result as the next intro shows it: the solution's moves (pushes included) and pushes, a
        // first win and so a new best.
        EXPECT_EQ(game.wonLevel, s.level);
        EXPECT_EQ(game.won.moves, static_cast<int>(moves.size()));
        EXPECT_EQ(game.won.pushes, uppercase);
        EXPECT_TRUE(game.wonRecord);
        EXPECT_EQ(LevelFewestPushes[s.level], uppercase) << "the stored solutions are the fewest pushes";
    }
    // Levels 0, 1 and 4 keep their drawn layouts: their solutions must always be stored.
    EXPECT_TRUE(seen[0] && seen[1] && seen[4]);
}

TEST_F(Replay, ReportsWhereAReplayFails)
{
    struct Case {
        const char* moves;
        int failedAt;
        const char* error;
    } const cases[] = {
        // Level 0 starts at (1, 4) with a wall left of (1, 3) and stones at (2, 3) and (4, 3).
        {"ul",  1, "blocked"},
        {"uRR", 2, "blocked"},  // the stone now at (3, 3) stands against the one at (4, 3)
        {"ur",  1, "pushed where a roll was written"},
        {"U",   0, "rolled where a push was written"},
        {"uRx", 2, "not a move letter: 'x'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moves);
        setFakeTime(1000.0);
        startLevel(0);
        const ReplayResult r = replayMoves(c.moves);
        EXPECT_FALSE(r.won);
        EXPECT_EQ(r.failedAtMove, c.failedAt);
        EXPECT_EQ(r.error, c.error);
    }
}

}  // namespace
