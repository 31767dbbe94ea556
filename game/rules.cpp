// Placeholder until this piece is written: links, draws nothing.
#include "game/rules.h"
void updateGame() {}
void undoLastPush() {}
