// The board view's geometry: board space, the view's field and the one camera over the board.
#include "game/camera.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "game/state.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// How far in from the view's edges the board keeps, as a share of the view's half-width and half-height:
// more than half a pixel in a window 200 pixels or more each way, so that no pixel of the board lies on the
// window's outermost rows or columns. Small enough that every board the first distance already shows whole
// keeps it (the nearest comes within 0.56 % of the edge).
constexpr double ViewMargin = 0.005;

bool cellShows(int32_t code)
{
    return code == Floor || code == Wall || code == Stone || code == Exit || code == Hole;
}

}  // namespace

float fittingDistance(float angle)
{
    // A point of the board, turned with the camera to (x, y', z'), lies inside the view from the distance d
    // when |y'| <= h (d - z') and |x| <= w (d - z'), h and w the view's half-height and half-width at unit
    // depth; so d must reach z' + max(|y'| / h, |x| / w). The farthest corners of the cell's column decide.
    const double h = std::tan(FieldOfView / 2.0 * Pi / 180.0) * (1.0 - ViewMargin);
    const double w = std::tan(FieldOfView / 2.0 * Pi / 180.0) * NarrowestAspect * (1.0 - ViewMargin);
    const double radians = static_cast<double>(angle) * Pi / 180.0;
    const double cs = std::cos(radians), sn = std::sin(radians);
    double need = 0.0;
    for (uint32_t x = 0; x < game.cols; ++x) {
        const double side = std::fabs(static_cast<double>(centreX(static_cast<float>(x)))) + 0.5;
        for (uint32_t z = 0; z < game.rows; ++z) {
            if (!cellShows(game.grid[x * BoardSize + z]))
                continue;
            const double middle = static_cast<double>(centreZ(static_cast<float>(z)));
            for (double y : {-1.0, 1.0})
                for (double pz : {middle - 0.5, middle + 0.5}) {
                    const double turnedY = y * cs - pz * sn, turnedZ = y * sn + pz * cs;
                    need = std::max(need, turnedZ + std::max(std::fabs(turnedY) / h, side / w));
                }
        }
    }
    return static_cast<float>(need);
}

CameraPlace cameraAt(float tilt)
{
    // The camera backs off with the level's size; the unsigned sum is halved before it becomes a float.
    const uint32_t k = (game.cols + game.rows) / 2;
    CameraPlace c;
    c.angle = SteepestAngle + tilt;
    c.distance = std::max(5.0f + static_cast<float>(k), fittingDistance(c.angle));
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
