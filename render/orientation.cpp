// Placeholder until this piece is written: links, draws nothing.
#include "render/orientation.h"
void applyOrientation() {}
