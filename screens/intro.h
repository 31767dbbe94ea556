// The level intro: congratulations and the next level's password, until SPACE.
#pragma once

// Draws the intro of level `game.level` (0 to 33, already loaded); SPACE ends it, held or not.
void drawIntro();
