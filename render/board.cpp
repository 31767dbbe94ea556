// Placeholder until this piece is written: links, draws nothing.
#include "render/board.h"
void drawGameView() {}
void drawCell(uint32_t, uint32_t) {}
void drawPushedStone() {}
void drawBall() {}
