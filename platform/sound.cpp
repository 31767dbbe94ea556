// Sound cues on SDL2_mixer: the cue table, decoded once at start, played one at a time on one channel.
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/cuedecode.h"
#include "platform/datafile.h"
#include "platform/quitsignal.h"

namespace {

// Every cue sounds on this one channel, so starting one cuts off the one before.
constexpr int CueChannel = 0;

// A looping cue whose samples are already in the mixer's format is played from its file, a piece at a time
// as the mixer asks for it, instead of being held whole in memory (the music: 2.8 MB). The file was read
// and checked whole at start and has stayed open since; only the checked samples are read from it.
struct StreamedCue {
    int descriptor = -1;  // -1: no cue is streamed
    int cue;              // the cue's index
    size_t firstByte;     // of the samples in the file
    size_t sampleBytes;
    uint8_t silence;
    // Touched by the audio thread only while the cue plays (the mixer's lock is held around it):
    size_t at;            // the next sample byte to play
    bool cut;             // the file holds fewer samples than it did: silence from there on
};

// The audio device, the decoded cues and the length of each cue that holds the game; a null chunk is a cue
// that stays silent, unless it is the streamed one.
struct SoundDevice {
    bool open;
    Mix_Chunk* chunks[CueCount];
    uint32_t blockingMs[CueCount];  // a Blocking cue's length from its file, 0 where it has none
    StreamedCue streamed;
    bool streaming;                 // the streamed cue is hooked into the mixer
};

SoundDevice sound = {};

// Muted, the cues go on as ever at no volume: a cue takes its time, and the applause holds the game as long.
bool muted = false;
std::atomic<bool> streamHeard{true};

void applyVolume()
{
    streamHeard = !muted;
    if (sound.open)
        Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
}

// The mixer's music hook: the streamed cue's next bytes into the buffer (which comes filled with silence),
// from its start again at its end. Nothing is heard while muted, but the cue runs on all the same. A read
// that fails or finds the file cut short leaves the rest silent.
void SDLCALL streamCue(void* data, Uint8* buffer, int length)
{
    StreamedCue& s = *static_cast<StreamedCue*>(data);
    const size_t wanted = length > 0 ? static_cast<size_t>(length) : 0;
    size_t filled = 0;
    while (filled < wanted && !s.cut) {
        if (s.at >= s.sampleBytes)
            s.at = 0;
        const size_t piece = SDL_min(wanted - filled, s.sampleBytes - s.at);
        const ssize_t got = pread(s.descriptor, buffer + filled, piece, static_cast<off_t>(s.firstByte + s.at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            s.cut = true;
            break;
        }
        filled += static_cast<size_t>(got);
        s.at += static_cast<size_t>(got);
    }
    if (!streamHeard)
        std::memset(buffer, s.silence, filled);
}

void stopStream()
{
    if (sound.streaming)
        Mix_HookMusic(nullptr, nullptr);
    sound.streaming = false;
}

CuePlayed played = {};

// The whole game stands still meanwhile: no events are taken, no frame is drawn. A cue that sounds (heard or
// muted) holds it until the mixer has played it; one that cannot sound (no device, a cue the mixer refused)
// for the length its file gives, on the frame clock, the game's one measure of time. A quit signal cuts
// either short, for the loop to end the game.
void holdForCue(bool sounding, uint32_t lengthMs)
{
    const double start = clockMillis();
    while (!quitSignalled() && (sounding ? Mix_Playing(CueChannel) != 0 : clockMillis() - start < lengthMs))
        SDL_Delay(1);
}

}  // namespace

void openSound()
{
    if (sound.open)
        return;
    bool device = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // One channel: every cue is mono, and a decoded cue takes half the memory it would in stereo (the
    // music's 32 seconds, 2.8 MB instead of 5.6). The sound server plays it on every speaker alike.
    if (device && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 1, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        device = false;
    }
    if (device) {
        Mix_AllocateChannels(1);
        sound.open = true;
        applyVolume();
    }
    // Decoding now means starting a cue never reads a file during a frame. Without a device only the
    // lengths of the cues that hold the game are wanted: they hold it as long, heard or not.
    for (int i = 0; i < CueCount; ++i) {
        const bool blocking = CueTable[i].mode == CueMode::Blocking;
        if (!device && !blocking)
            continue;
        uint8_t* bytes = nullptr;
        size_t size = 0;
        int descriptor = -1;
        if (readDataFileKeepingOpen(CueTable[i].file, MaxCueFileBytes, &bytes, &size, &descriptor) != DataRead::Read)
            continue;
        const CueHeader header = checkCueHeader(bytes, size);
        if (blocking && header.verdict == CueVerdict::Playable)
            sound.blockingMs[i] = cueMilliseconds(header);
        if (device && CueTable[i].mode == CueMode::Looping && sound.streamed.descriptor < 0 && cueMatchesMixer(header)) {
            sound.streamed = {descriptor, i, header.dataOffset, header.dataBytes,
                              static_cast<uint8_t>(header.bits == 8 ? 0x80 : 0), 0, false};
            descriptor = -1;
        } else if (device) {
            sound.chunks[i] = decodeCueBytes(bytes, size);
        }
        if (descriptor >= 0)
            close(descriptor);
        std::free(bytes);
    }
}

void closeSound()
{
    const bool device = sound.open;
    if (device) {
        Mix_HaltChannel(-1);
        stopStream();
        for (Mix_Chunk* chunk : sound.chunks)
            if (chunk)
                Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (sound.streamed.descriptor >= 0)
        close(sound.streamed.descriptor);
    sound = SoundDevice{};
}

void setMuted(bool silent)
{
    muted = silent;
    applyVolume();
}

bool soundMuted()
{
    return muted;
}

void playCue(Cue cue)
{
    const int i = static_cast<int>(cue);
    if (i < 0 || i >= CueCount)
        return;
    const CueMode mode = cueRow(cue).mode;
    played = {played.count + 1, cue, mode};
    bool sounding = false;
    if (sound.open) {
        Mix_HaltChannel(-1);
        stopStream();
        Mix_Chunk* chunk = sound.chunks[i];
        if (sound.streamed.descriptor >= 0 && sound.streamed.cue == i) {
            sound.streamed.at = 0;
            sound.streamed.cut = false;
            Mix_HookMusic(streamCue, &sound.streamed);
            sound.streaming = sounding = true;
        } else {
            sounding = chunk && Mix_PlayChannel(CueChannel, chunk, mode == CueMode::Looping ? -1 : 0) >= 0;
        }
    }
    if (mode == CueMode::Blocking)
        holdForCue(sounding, sound.blockingMs[i]);
}

bool cueSounding()
{
    return sound.open && (sound.streaming || Mix_Playing(CueChannel) != 0);
}

CuePlayed lastCuePlayed()
{
    return played;
}
