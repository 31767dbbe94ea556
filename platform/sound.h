// Sound cues: six wave files, one sounding at a time, a new cue replacing the current one.
#pragma once

enum class CueMode {
    Once,      // starts in the background and plays once
    Blocking,  // plays to its end before the call returns, or, where it cannot sound, waits as long as
               // its file says it lasts (a quit signal cuts either short)
    Looping,   // starts in the background and repeats without end
};

// The six cues, by the moment each marks; the rows of CueTable in this order.
enum class Cue {
    MenuTurn,    // the title carousel takes a LEFT or RIGHT step
    MenuSelect,  // the title screen takes a SPACE press: a page opens or closes, or the game starts
    Push,        // a push starts
    HoleFilled,  // a pushed stone fills a hole
    Applause,    // the ball reaches the exit; the whole game waits for its end
    FinalMusic,  // the final screen opens
};
constexpr int CueCount = 6;

struct SoundCue {
    const char* file;  // "Data/...", letter case exact
    CueMode mode;
};

// Each cue's file and the way it is played, one row per Cue.
inline constexpr SoundCue CueTable[] = {
    {"Data/Choose.wav",     CueMode::Once},      // MenuTurn
    {"Data/radar1.wav",     CueMode::Once},      // MenuSelect
    {"Data/metaldrag.wav",  CueMode::Once},      // Push
    {"Data/Inventor.wav",   CueMode::Once},      // HoleFilled
    {"Data/clap.wav",       CueMode::Blocking},  // Applause
    {"Data/music.wav",      CueMode::Looping},   // FinalMusic
};
static_assert(sizeof(CueTable) / sizeof(CueTable[0]) == CueCount, "one row per cue");
static_assert(static_cast<int>(Cue::FinalMusic) == CueCount - 1, "one row per cue");

// The table's row of a cue of the enum (a value outside it has none).
constexpr const SoundCue& cueRow(Cue cue)
{
    return CueTable[static_cast<int>(cue)];
}

// Opens the audio device and decodes every cue file once; a looping cue whose samples are already in the
// mixer's format is instead kept open and played from its file as it sounds (only the samples its header
// was checked for are read; a file cut short meanwhile falls silent). A missing device or file only means
// silence, and so does a cue file that is no regular file, larger than 16 MiB, or no short plain wave (see
// cuedecode.h). The Blocking cue's length is read from its file with or without a device: unheard, it holds
// the game as long as it would sound.
void openSound();

// Stops the sound and releases the device and the decoded cues; the cues' lengths are forgotten too.
void closeSound();

// Turns all sound off or on, before or after openSound. Muted, every cue still plays, unheard, for its own
// length: the Blocking one holds the game as long as it would be heard, and a looping one is heard again
// when the sound comes back on.
void setMuted(bool silent);
bool soundMuted();

// Stops whatever cue sounds and starts the given one in its table's mode. A value outside the table is ignored.
// A Blocking cue that cannot sound waits out its length on the frame clock, which must have been started
// (clockInit).
void playCue(Cue cue);

// Whether a cue sounds now (heard or muted), played from memory or from its file.
bool cueSounding();

// The recorder at the seam, for the tests: how many cues playCue has started so far, and the last of them with
// the mode it was handed to the mixer in. Cues are counted whether or not a device is open.
struct CuePlayed {
    int count;
    Cue cue;
    CueMode mode;
};
CuePlayed lastCuePlayed();
