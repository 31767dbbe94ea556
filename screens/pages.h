// The how-to-play and credits pages.
#pragma once

void drawHelpPage();
void drawCreditsPage();
