// Cue decoding: a cue file is looked at from its own header, and only a short plain wave reaches the mixer.
#pragma once

#include <cstddef>
#include <cstdint>

struct Mix_Chunk;

// The cues the mixer is given: plain PCM samples of 8 or 16 bits, one or two channels, 4,000 to 192,000
// samples a second, and at most two minutes long (the designed cues are 0.09 s to 32 s). At the mixer's
// 44,100 Hz, 16-bit mono (platform/sound.cpp opens one channel: every cue of the game is mono), the longest
// cue decodes to some 10.6 MB.
constexpr uint32_t MinCueRate = 4000;
constexpr uint32_t MaxCueRate = 192000;
constexpr uint32_t MaxCueSeconds = 120;

// No cue file larger than this is read at all: an endless or enormous file costs neither time nor memory.
constexpr size_t MaxCueFileBytes = 16 * 1024 * 1024;

// What a cue's header says of it; anything but Playable is silence, as a missing cue is.
enum class CueVerdict {
    Playable,
    NotWave,      // no RIFF/WAVE header, or a header cut short: MIDI, Ogg, MP3 and the rest come here
    NotPcm,       // a wave of another coding: floats, companded, ADPCM, extensible
    BadShape,     // not 8 or 16 bits, not one or two channels, or a block size that does not match them
    BadRate,      // a sample rate outside 4,000 to 192,000 Hz
    NoSamples,    // no "data" chunk after the "fmt " chunk, or no whole sample frame in it
    TooLong,      // more than two minutes of sound
};

// A cue's header as checked: the sound's shape, and where its whole frames lie in the file.
struct CueHeader {
    CueVerdict verdict;
    uint16_t channels;
    uint16_t bits;
    uint32_t rate;
    size_t dataOffset;  // first sample byte in the file
    size_t dataBytes;   // whole frames only; a data chunk longer than the file counts what the file holds
};

// How long a Playable cue sounds, in whole milliseconds: its frames at its own rate.
uint32_t cueMilliseconds(const CueHeader& header);

// Reads a cue's header from the file's bytes (size of them, nothing outside them is read). The other
// fields mean something only when the verdict is Playable.
CueHeader checkCueHeader(const uint8_t* bytes, size_t size);

// Whether a Playable cue's samples are already in the open mixer's format, rate and channels: the mixer can
// take its bytes as they lie in the file. False when no mixer is open.
bool cueMatchesMixer(const CueHeader& header);

// The cue decoded for the open mixer, or null (silence) when its header is not Playable, no mixer is
// open or SDL refuses the conversion. Only the checked samples are converted, in pieces, into a block
// sized from the header, and the mixer gets that block as it is: its own readers never see the file. The
// bytes stay the caller's.
Mix_Chunk* decodeCueBytes(const uint8_t* bytes, size_t size);

// The cue file ("Data/...") read whole within MaxCueFileBytes and decoded as above; null is silence.
Mix_Chunk* decodeCue(const char* file);
