// Sound cues on SDL2_mixer: the cue table, decoded once at start, played one at a time on one channel.
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "platform/clock.h"
#include "platform/cuedecode.h"
#include "platform/datafile.h"
#include "platform/quitsignal.h"

namespace {

// Every cue sounds on this one channel, so starting one cuts off the one before.
constexpr int CueChannel = 0;

// The audio device, the decoded cues and the length of each cue that holds the game; a null chunk is a cue
// that stays silent.
struct SoundDevice {
    bool open;
    Mix_Chunk* chunks[CueCount];
    uint32_t blockingMs[CueCount];  // a Blocking cue's length from its file, 0 where it has none
};

SoundDevice sound = {};

// Muted, the cues go on as ever at no volume: a cue takes its time, and the applause holds the game as long.
bool muted = false;

void applyVolume()
{
    if (sound.open)
        Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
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
        if (readDataFile(CueTable[i].file, MaxCueFileBytes, &bytes, &size) != DataRead::Read)
            continue;
        const CueHeader header = checkCueHeader(bytes, size);
        if (blocking && header.verdict == CueVerdict::Playable)
            sound.blockingMs[i] = cueMilliseconds(header);
        if (device)
            sound.chunks[i] = decodeCueBytes(bytes, size);
        std::free(bytes);
    }
}

void closeSound()
{
    const bool device = sound.open;
    if (device) {
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : sound.chunks)
            if (chunk)
                Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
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
        Mix_Chunk* chunk = sound.chunks[i];
        sounding = chunk && Mix_PlayChannel(CueChannel, chunk, mode == CueMode::Looping ? -1 : 0) >= 0;
    }
    if (mode == CueMode::Blocking)
        holdForCue(sounding, sound.blockingMs[i]);
}

CuePlayed lastCuePlayed()
{
    return played;
}
