// Placeholder until this piece is written: links, draws nothing.
#include "screens/dispatcher.h"
void drawFrame() {}
