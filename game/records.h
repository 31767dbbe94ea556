// How well a level was played: the fewest pushes each level can be won with, and the player's best wins.
#pragma once

#include <cstdint>

#include "game/state.h"

// The fewest pushes that win each level, as the level tool's exhaustive search finds them; the tests hold the
// table to the stored solutions, which the search wrote.
extern const int32_t LevelFewestPushes[LevelCount];

// True when win a beats record b: fewer pushes, or as many with fewer moves. Any win beats no record; no
// record beats nothing.
bool beatsRecord(const LevelRecord& a, const LevelRecord& b);

// The level in play, game.level, is won with the counts as they stand: its result for the next intro
// (wonLevel, won, wonRecord), and its record in game.records raised when the win beats it. A record is never
// lowered.
void recordWin();
