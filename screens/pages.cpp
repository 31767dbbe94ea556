// Placeholder until this piece is written: links, draws nothing.
#include "screens/pages.h"
void drawHelpPage() {}
void drawCreditsPage() {}
