// Fuzz target for the cues' wave decoding: any bytes give a chunk or nothing, never a crash, a leak or a hang.
// The mixer's load from memory, on the same device settings as the game's, over the dummy audio driver.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The mixer is a system library without the fuzzer's coverage, so on its own every input would look the
// same to the fuzzer and it would keep only a handful of seeds. These branches tell it apart what the
// decoders tell apart: the container, the wave's coding and shape, and how the load came out.
volatile int sink;

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void noteContainer(const uint8_t* data, size_t size)
{
    if (size < 12) { sink = 1; return; }
    if (std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) sink = 2;
    else if (std::memcmp(data, "RIFF", 4) == 0) sink = 3;
    else if (std::memcmp(data, "FORM", 4) == 0) sink = 4;
    else if (std::memcmp(data, "Crea", 4) == 0) sink = 5;
    else if (std::memcmp(data, "OggS", 4) == 0) sink = 6;
    else if (std::memcmp(data, "fLaC", 4) == 0) sink = 7;
    else if (std::memcmp(data, "ID3", 3) == 0) sink = 8;
    else if (data[0] == 0xFF && (data[1] & 0xE0) == 0xE0) sink = 9;
    else if (std::memcmp(data, "MThd", 4) == 0) sink = 10;
    else sink = 11;
}

void noteWaveFormat(const uint8_t* data, size_t size)
{
    if (size < 36 || std::memcmp(data + 12, "fmt ", 4) != 0) { sink = 20; return; }
    switch (le16(data + 20)) {
    case 1:      sink = 21; break;
    case 2:      sink = 22; break;
    case 3:      sink = 23; break;
    case 6:      sink = 24; break;
    case 7:      sink = 25; break;
    case 0x11:   sink = 26; break;
    case 0x55:   sink = 27; break;
    case 0xFFFE: sink = 28; break;
    default:     sink = 29; break;
    }
    switch (le16(data + 22)) {
    case 0:  sink = 30; break;
    case 1:  sink = 31; break;
    case 2:  sink = 32; break;
    default: sink = 33; break;
    }
    switch (le16(data + 34)) {
    case 4:  sink = 40; break;
    case 8:  sink = 41; break;
    case 16: sink = 42; break;
    case 24: sink = 43; break;
    case 32: sink = 44; break;
    default: sink = 45; break;
    }
}

void noteOutcome(const Mix_Chunk* chunk)
{
    if (!chunk) sink = 50;
    else if (chunk->alen == 0) sink = 51;
    else if (chunk->alen < 1024) sink = 52;
    else if (chunk->alen < 65536) sink = 53;
    else sink = 54;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The device the game opens: a chunk is converted to its format while it loads.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        std::abort();
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    noteContainer(data, size);
    noteWaveFormat(data, size);
    // The game reads each cue file into memory and decodes it with exactly this call.
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!stream)
        return 0;
    Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
    noteOutcome(chunk);
    if (!chunk)
        return 0;
    if (chunk->alen > 0 && !chunk->abuf)
        std::abort();
    // The mixer plays every byte the chunk claims: each must be there.
    unsigned sum = 0;
    for (Uint32 i = 0; i < chunk->alen; ++i)
        sum += chunk->abuf[i];
    sink = static_cast<int>(sum);
    Mix_FreeChunk(chunk);
    return 0;
}
