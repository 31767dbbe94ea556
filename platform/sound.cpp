// Sound cues on SDL2_mixer: the cue table, decoded once at start, played one at a time on one channel.
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/cuedecode.h"
#include "platform/quitsignal.h"

namespace {

// Every cue sounds on this one channel, so starting one cuts off the one before.
constexpr int CueChannel = 0;

// The audio device and the decoded cues; a null chunk is a cue that stays silent.
struct SoundDevice {
    bool open;
    Mix_Chunk* chunks[CueCount];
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

}  // namespace

void openSound()
{
    if (sound.open)
        return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(1);
    sound.open = true;
    applyVolume();
    // Decoding now means starting a cue never reads a file during a frame.
    for (int i = 0; i < CueCount; ++i)
        sound.chunks[i] = decodeCue(CueTable[i].file);
}

void closeSound()
{
    if (!sound.open)
        return;
    Mix_HaltChannel(-1);
    for (Mix_Chunk*& chunk : sound.chunks) {
        if (chunk)
            Mix_FreeChunk(chunk);
        chunk = nullptr;
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sound.open = false;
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
    if (!sound.open)
        return;
    Mix_HaltChannel(-1);
    Mix_Chunk* chunk = sound.chunks[i];
    if (!chunk)
        return;
    if (Mix_PlayChannel(CueChannel, chunk, mode == CueMode::Looping ? -1 : 0) < 0)
        return;
    if (mode == CueMode::Blocking) {
        // The whole game stands still meanwhile: no events are taken, no frame is drawn. A quit signal cuts
        // it short, for the loop to end the game.
        while (Mix_Playing(CueChannel) && !quitSignalled())
            SDL_Delay(1);
    }
}

CuePlayed lastCuePlayed()
{
    return played;
}
