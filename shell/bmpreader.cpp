// Placeholder until this piece is written: links, draws nothing.
#include "shell/bmpreader.h"
RgbImage* readBmp(const char*) { return nullptr; }
void freeRgbImage(RgbImage*) {}
