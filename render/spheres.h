// The textured spheres of the title, the final screen and the ball, 16 slices by 16 stacks.
#pragma once

constexpr double MenuSphereRadius = 1.0;  // the title's and the final screen's spheres
constexpr double BallRadius = 0.5;

class GLUquadric;

// The one sphere-drawing object, smooth normals and texture coordinates; made by buildSphereLists and kept
// for the whole run.
extern GLUquadric* quadric;

// Makes the sphere-drawing quadric (once per run: it outlives the context) and compiles one list per radius
// from it. Needs a current context. False when GLU could not make the quadric.
bool buildSphereLists();

// Deletes the sphere lists (only while the context is current); spheres are then drawn by the quadric.
void deleteSphereLists();

// Draws a sphere of the radius around the origin of the current matrix, from its list when it has one,
// otherwise straight from the quadric (none before scene setup: nothing is drawn). Its faces that look
// away from the eye are culled; face culling is off again after.
void drawSphere(double radius);
