// The one light's diffuse colour: full during play and on the carousel, dim under a page or the pause menu.
#include "render/light.h"

#include <GL/gl.h>

void setLightDiffuse(const float colour[4])
{
    glLightfv(GL_LIGHT1, GL_DIFFUSE, colour);
}
