// Placeholder until this piece is written: links, draws nothing.
#include "screens/intro.h"
void drawIntro() {}
