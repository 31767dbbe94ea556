// Sound cues: six wave files, one sounding at a time, a new cue replacing the current one.
#pragma once

enum class CueMode {
    Once,      // starts in the background and plays once
    Blocking,  // plays to its end before the call returns
    Looping,   // starts in the background and repeats without end
};

// Opens the audio device and decodes every cue file once. A missing device or file only means silence, and
// so does a cue file that is no regular file or larger than 16 MiB.
void openSound();

// Stops the sound and releases the device and the decoded cues.
void closeSound();

// Stops whatever cue sounds and starts the given file ("Data/...", one of the cue table's names).
void playCue(const char* file, CueMode mode);
