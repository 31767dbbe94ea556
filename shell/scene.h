// The scene: every resource the game draws with and the fixed rendering state, started with the window's
// context and released before it goes.
#pragma once

// Loads textures, font, block lists, the text cache, the spheres and level 0, sets the fixed state and the
// light; the depth test is on from here. False when a texture failed or GLU could not make the sphere quadric.
bool startScene();

// Deletes every display list of the scene (only while the context is current); the textures go with it.
void releaseScene();
