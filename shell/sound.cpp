// Placeholder until this piece is written: links, draws nothing.
#include "shell/sound.h"
void openSound() {}
void closeSound() {}
void playCue(const char*, CueMode) {}
