// One-time scene setup: every resource the game needs and the fixed rendering state.
#pragma once

class GLUquadric;

// The one sphere-drawing object, smooth normals and texture coordinates; kept for the whole run.
extern GLUquadric* quadric;

// Loads textures, font, block lists and level 0, sets the fixed state and the light. False when a texture failed.
bool initScene();
