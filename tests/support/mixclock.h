// The audio the mixer has mixed, as a clock for sound tests: on a busy machine the wall clock runs on while the
// mixer waits for a core, so a sleep of so many milliseconds says nothing about what was played.
#pragma once

// Starts counting what the open mixer mixes (its post-mix hook); stopListening takes the hook away again.
void listenToTheMix();
void stopListening();

// Milliseconds of audio mixed since listenToTheMix.
double mixedMs();

// The audio mixed up to now carried sound within its final `milliseconds`.
bool soundedWithin(int milliseconds);

// Waits until the mixer has mixed `milliseconds` more of audio (a minute of the clock at most: a mixer that
// stopped fails the test).
void settle(int milliseconds);
