// The spheres: each radius compiled once from the quadric, so that a sphere is one call instead of 16
// strips of immediate vertices.
#include "render/spheres.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdint>

#include "shell/scene.h"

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

void buildSphereLists()
{
    const uint32_t first = glGenLists(SphereListCount);
    for (int i = 0; i < SphereListCount; ++i) {
        SphereList& sphere = sphereLists[i];
        sphere.list = first + static_cast<uint32_t>(i);
        glNewList(sphere.list, GL_COMPILE);
        gluSphere(quadric, sphere.radius, Slices, Stacks);
        glEndList();
    }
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
    for (const SphereList& sphere : sphereLists)
        if (sphere.radius == radius && sphere.list) {
            glCallList(sphere.list);
            return;
        }
    if (quadric)
        gluSphere(quadric, radius, Slices, Stacks);
}
