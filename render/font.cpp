// Placeholder until this piece is written: links, draws nothing.
#include "render/font.h"
uint32_t fontBase, fontBase2;
void buildFont() {}
void printText(int, int, const char*, ...) {}
