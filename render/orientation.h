// The ball's orientation codes and the running roll as rotations of the current matrix.
#pragma once

// Issues the fixed orientation and the two roll rotations on the current modelview matrix.
void applyOrientation();
