// The diffuse colour of the one light.
#pragma once

// Sets light 1's diffuse colour (lightFull or lightDim).
void setLightDiffuse(const float colour[4]);
