// The spheres: the one quadric, and each radius compiled once from it, so that a sphere is one call instead
// of 16 strips of immediate vertices.
#include "render/spheres.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>


// GLU keeps the quadric outside the context, so a second window of the same run reuses it.
GLUquadric* quadric = nullptr;

namespace {

constexpr int Slices = 16;
constexpr int Stacks = 16;

struct SphereList {
    double radius;
    uint32_t list;
};

SphereList sphereLists[] = {
    {MenuSphereRadius, 0},
    {BallRadius,       0},
};
constexpr int SphereListCount = sizeof sphereLists / sizeof sphereLists[0];

}  // namespace

bool buildSphereLists()
{
    if (!quadric)
        quadric = gluNewQuadric();
    if (!quadric)
        return false;
    // Smooth normals and texture coordinates, for the lit and textured spheres.
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluQuadricTexture(quadric, GL_TRUE);
    const uint32_t first = glGenLists(SphereListCount);
    for (int i = 0; i < SphereListCount; ++i) {
        SphereList& sphere = sphereLists[i];
        sphere.list = first + static_cast<uint32_t>(i);
        glNewList(sphere.list, GL_COMPILE);
        gluSphere(quadric, sphere.radius, Slices, Stacks);
        glEndList();
    }
    return true;
}

void deleteSphereLists()
{
    if (sphereLists[0].list)
        glDeleteLists(sphereLists[0].list, SphereListCount);
    for (SphereList& sphere : sphereLists)
        sphere.list = 0;
}

void drawSphere(double radius)
{
    // A sphere is closed, so its far half is always hidden behind its near half: its faces that look
    // away from the eye are culled before they are rasterized, which saves their fragments' depth tests.
    glEnable(GL_CULL_FACE);
    bool listed = false;
    for (const SphereList& sphere : sphereLists)
        if (sphere.radius == radius && sphere.list) {
            glCallList(sphere.list);
            listed = true;
            break;
        }
    if (!listed && quadric)
        gluSphere(quadric, radius, Slices, Stacks);
    glDisable(GL_CULL_FACE);
}
