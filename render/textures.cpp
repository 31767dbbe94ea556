// Placeholder until this piece is written: links, draws nothing.
#include "render/textures.h"
const char* const TextureSet[TextureCount] = {};
uint32_t textures[TextureCount];
bool loadTextures() { return false; }
RgbImage* loadBitmap(const char*) { return nullptr; }
