// Placeholder until this piece is written: links, draws nothing.
#include "shell/window.h"
bool createGameWindow(const char*, int, int, int, bool) { return false; }
void killGameWindow() {}
void resizeScene(int, int) {}
void swapGameWindow() {}
