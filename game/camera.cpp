// The board view's geometry: board space and the one camera over it.
#include "game/camera.h"

#include <cmath>
#include <cstdint>

#include "game/state.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

}  // namespace

CameraPlace cameraAt(float tilt)
{
    // The camera backs off with the level's size; the unsigned sum is halved before it becomes a float.
    const uint32_t k = (game.cols + game.rows) / 2;
    CameraPlace c;
    c.distance = 5.0f + static_cast<float>(k);
    c.angle = SteepestAngle + tilt;
    const double radians = static_cast<double>(c.angle) * Pi / 180.0;
    c.eyeY = static_cast<double>(c.distance) * std::sin(radians);
    c.eyeZ = static_cast<double>(c.distance) * std::cos(radians);
    return c;
}

CameraPlace currentCamera()
{
    return cameraAt(game.viewTilt);
}

float centreX(float x)
{
    return x - static_cast<float>(game.cols) / 2.0f + 0.5f;
}

float centreZ(float z)
{
    return z - static_cast<float>(game.rows) / 2.0f + 0.5f;
}
