// Where the title row's spheres face the viewer: the words they spell and the texture longitude that
// looks at the eye for each settled menu entry. The tests draw the row and check these numbers.
#pragma once

#include <cmath>

// Each entry's word, one letter per sphere from left to right; a blank leaves that face plain.
constexpr const char* CarouselWords[4] = {
    "  HELP  ",  // entry 0: how to play
    "CREDITS ",  // entry 1
    "PASSWORD",  // entry 2
    "NEW GAME",  // entry 3: start at the first level
};

// The row as the title screen draws it: centres at x = start + spacing * i, depth 18, eye at the origin;
// sphere i turned by (carouselAngle + 143 - 2 i) degrees about the vertical, then -90 about x.
constexpr float CarouselStart = -7.5f;
constexpr float CarouselSpacing = 2.1f;
constexpr float CarouselDepth = 18.0f;
constexpr float CarouselBaseAngle = 143.0f;
constexpr float CarouselLag = 2.0f;

// The sphere's own direction (GLU's sphere frame: z the pole axis) that points at the eye when the row
// stands at `carouselAngle`; the sphere's centre sees the eye at (-cx, 0, depth).
inline void facingDirection(float carouselAngle, int sphere, double* x, double* y, double* z)
{
    const double pi = 3.14159265358979323846;
    double cx = CarouselStart + CarouselSpacing * sphere;
    double dx = -cx, dz = CarouselDepth, len = std::sqrt(dx * dx + dz * dz);
    dx /= len;
    dz /= len;
    double a = (carouselAngle + CarouselBaseAngle - CarouselLag * sphere) * pi / 180.0;
    // Undo the turn about y, then the -90 degree tilt about x: (x, y, z) -> (x, -z, y).
    double lx = dx * std::cos(a) - dz * std::sin(a);
    double lz = dx * std::sin(a) + dz * std::cos(a);
    *x = lx;
    *y = -lz;
    *z = 0.0;
}

// Texture s that faces the eye, in [0, 1). GLU's sphere puts s = 1 - theta / 2 pi at the longitude theta
// measured from the sphere's +y axis towards +x, and t = 1 at the +z pole, which the tilt turns upwards.
inline double facingS(float carouselAngle, int sphere)
{
    const double pi = 3.14159265358979323846;
    double x, y, z;
    facingDirection(carouselAngle, sphere, &x, &y, &z);
    double theta = std::atan2(x, y);
    double s = 1.0 - theta / (2.0 * pi);
    return s - std::floor(s);
}
