// Placeholder until this piece is written: links, draws nothing.
#include "shell/mainloop.h"
bool active = true;
int runMainLoop() { return 0; }
