// Placeholder until this piece is written: links, draws nothing.
#include "render/light.h"
#include <GL/gl.h>
void setLightDiffuse(const float colour[4]) { glLightfv(GL_LIGHT1, GL_DIFFUSE, colour); }
