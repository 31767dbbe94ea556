// The board view's geometry: board space, centred on the origin, and the one camera over it. Pure numbers
// for the level on the board and the tilt; the board's drawing, the hidden faces, the covered backdrop and
// their proof all read the camera from here.
#pragma once

// The range of viewTilt, which the rules keep it in: 0 is the camera's steepest view, -45 its flattest.
constexpr float TiltLowest = -45.0f;
constexpr float TiltHighest = 0.0f;

// The camera's angle over the board at tilt 0, in degrees; the tilt is added to it.
constexpr float SteepestAngle = 75.0f;

// Where the camera stands: backed off by `distance` from the board's centre, then turned `angle` degrees
// about x, so that the eye lies at (0, eyeY, eyeZ) in board space, looking at the origin.
struct CameraPlace {
    float distance;
    float angle;
    double eyeY, eyeZ;
};

// The camera for the level on the board at the given tilt: distance 5 + (cols + rows) div 2 (the unsigned sum
// halved before it becomes a float), angle 75 + tilt.
CameraPlace cameraAt(float tilt);

// The camera as the game stands: cameraAt(viewTilt).
CameraPlace currentCamera();

// Board space of cell column x and row z (or a float position in cell units): the level's area is centred on
// the origin, with exact halves (2.5 for 5 cells), so cell (x, z) has its centre at (centreX(x), 0, centreZ(z)).
float centreX(float x);
float centreZ(float z);
