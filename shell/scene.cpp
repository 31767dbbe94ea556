// Placeholder until this piece is written: links, draws nothing.
#include "shell/scene.h"
GLUquadric* quadric = nullptr;
bool initScene() { return false; }
