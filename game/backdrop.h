// The backdrop's drift: its two running phases, moved on by a fixed step per drawn frame.
#pragma once

// Moves backdropAngle on by 0.009 and backdropPhase by 0.03, in single precision: one frame's drift. Each
// screen calls it once a frame, after its backdrop is drawn; a step per frame, not per unit of time, so that
// the colours drift faster on a faster machine. Nothing resets the phases.
void advanceBackdrop();
