// Placeholder until this piece is written: links, draws nothing.
#include "screens/pause.h"
void handlePauseKey() {}
void drawPauseMenu() {}
