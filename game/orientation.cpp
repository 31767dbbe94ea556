// Placeholder until this piece is written: links, draws nothing.
#include "game/orientation.h"
void rollOrientation(int32_t, int32_t) {}
int fixedOrientation(int32_t, int32_t, Rotation*) { return 0; }
Rotation axisOf(int32_t, float angle) { return {angle, 0, 0, 0}; }
