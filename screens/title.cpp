// Placeholder until this piece is written: links, draws nothing.
#include "screens/title.h"
void drawTitle() {}
