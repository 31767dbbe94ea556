// The board view's geometry: board space, centred on the origin, the view's field, and the one camera over the
// board. Pure numbers for the level on the board and the tilt; the board's drawing, the hidden faces, the
// covered backdrop and their proof all read the camera from here, and the window's projection the field.
#pragma once

// The range of viewTilt, which the rules keep it in: 0 is the camera's steepest view, -45 its flattest.
constexpr float TiltLowest = -45.0f;
constexpr float TiltHighest = 0.0f;

// The camera's angle over the board at tilt 0, in degrees; the tilt is added to it.
constexpr float SteepestAngle = 75.0f;

// The view's field: FieldOfView degrees from top to bottom in a window of NarrowestAspect (width / height)
// or wider. A taller window sees as far to the sides as a window of NarrowestAspect does and more upwards
// and downwards instead, so whatever fits a NarrowestAspect window fits every window.
constexpr double FieldOfView = 45.0;
constexpr double NarrowestAspect = 4.0 / 3.0;

// Where the camera stands: backed off by `distance` from the board's centre, then turned `angle` degrees
// about x, so that the eye lies at (0, eyeY, eyeZ) in board space, looking at the origin.
struct CameraPlace {
    float distance;
    float angle;
    double eyeY, eyeZ;
};

// The camera for the level on the board at the given tilt: angle 75 + tilt; distance 5 + (cols + rows) div 2
// (the unsigned sum halved before it becomes a float), or, where the whole board would not lie inside the
// view from there, the least distance from which it does (fittingDistance).
CameraPlace cameraAt(float tilt);

// The camera as the game stands: cameraAt(viewTilt).
CameraPlace currentCamera();

// The least distance from the board's centre at which, seen at `angle` degrees, every cell that can show
// anything (a block, a hole, the ball or a carried stone: all inside the cell's column from y = -1 to 1) lies
// inside the view of a window of any shape, a small margin in from its edges. 0 for a board with no such cell.
float fittingDistance(float angle);

// Board space of cell column x and row z (or a float position in cell units): the level's area is centred on
// the origin, with exact halves (2.5 for 5 cells), so cell (x, z) has its centre at (centreX(x), 0, centreZ(z)).
float centreX(float x);
float centreZ(float z);
