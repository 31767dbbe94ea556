// Fuzz target for the cues' decoding: any bytes give silence or a chunk no longer than the bound, never a
// crash, a leak or a hang. The game's own decoding from memory, on the game's device settings, over SDL's
// dummy audio driver.
#include <SDL.h>
#include <SDL_mixer.h>

#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdlib>

#include "platform/cuedecode.h"

namespace {

// The mixer is a system library without the fuzzer's coverage: these branches tell the fuzzer apart how
// the load came out, which the header check compiled in here cannot see.
volatile int sink;

void noteOutcome(const Mix_Chunk* chunk)
{
    if (!chunk) sink = 50;
    else if (chunk->alen == 0) sink = 51;
    else if (chunk->alen < 1024) sink = 52;
    else if (chunk->alen < 65536) sink = 53;
    else if (chunk->alen < 4 * 1024 * 1024) sink = 54;
    else sink = 55;
}

// The most a cue may decode to on the open device: two minutes, and a block for the converter's rounding.
Uint32 mostDecodedBytes = 0;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        std::abort();
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
        std::abort();
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&rate, &format, &channels))
        std::abort();
    const Uint32 frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * static_cast<Uint32>(channels);
    mostDecodedBytes = MaxCueSeconds * static_cast<Uint32>(rate) * frameBytes + 4096;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Mix_Chunk* chunk = decodeCueBytes(data, size);
    noteOutcome(chunk);
    if (!chunk)
        return 0;
    if (checkCueHeader(data, size).verdict != CueVerdict::Playable || chunk->alen > mostDecodedBytes ||
        (chunk->alen > 0 && !chunk->abuf))
        std::abort();
    // The mixer plays every byte the chunk claims: each must be there. The sanitizer's own record says so
    // at one bit of shadow per byte, far quicker than reading up to 21 MB.
    if (chunk->alen > 0 && __asan_region_is_poisoned(chunk->abuf, chunk->alen))
        std::abort();
    Mix_FreeChunk(chunk);
    return 0;
}
