// The scene: every resource the game draws with and the fixed rendering state, started with the window's
// context and released before it goes.
#pragma once

// Loads textures, font, block lists (whole and by faces), the text cache, level 0 and the spheres, sets the
// fixed state and the light; the depth test is on from here. False when a texture failed or GLU could not make
// the sphere quadric.
bool startScene();

// Deletes every display list of the scene (only while the context is current); the textures go with the
// context.
void releaseScene();
