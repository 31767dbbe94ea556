// The level intro: congratulations and the next level's password, until SPACE.
#pragma once

void drawIntro();
