// Placeholder until this piece is written: links, draws nothing.
#include "render/backdrop.h"
void drawBackdrop() {}
