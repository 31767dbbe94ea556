// Placeholder until this piece is written: links, draws nothing.
#include "screens/finale.h"
void drawFinale() {}
