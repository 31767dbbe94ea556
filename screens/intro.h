// The level intro: congratulations, after a win how it went, and the next level's password, until SPACE.
#pragma once

// Brings the intro of level `game.level` up, once, as the screen comes up: loads the level it announces, so
// that play begins from the level's stored layout whatever the board held (past the last level, where the
// final screen comes instead, nothing). Called by whoever shows the intro: the play screen after a win, the
// title on a matched code, staging.
void enterIntro();

// Draws the intro of level `game.level` (0 to 33, loaded by enterIntro). Only a fresh press of SPACE ends it:
// SPACE still held from the screen before (the press that confirmed a code) leaves it up, so that its password
// is seen. The press stays latched, and so does not also pause the first frame of play.
void drawIntro();
