// Cue decoding: the wave header checked by hand, the sound's length bounded, the samples converted in pieces.
#include "platform/cuedecode.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>

#include "platform/datafile.h"
#include "platform/littleendian.h"

namespace {

constexpr uint16_t PcmCoding = 1;
constexpr size_t ChunkHeaderBytes = 8;
constexpr size_t FmtBytes = 16;

CueHeader refused(CueVerdict verdict)
{
    CueHeader header = {};
    header.verdict = verdict;
    return header;
}

// The "fmt " chunk's body (at least 16 bytes): the coding and shape of the sound.
CueVerdict checkFormat(const uint8_t* fmt, CueHeader* header)
{
    if (readLe16(fmt) != PcmCoding)
        return CueVerdict::NotPcm;
    header->channels = readLe16(fmt + 2);
    header->rate = readLe32(fmt + 4);
    const uint16_t blockAlign = readLe16(fmt + 12);
    header->bits = readLe16(fmt + 14);
    if ((header->bits != 8 && header->bits != 16) || (header->channels != 1 && header->channels != 2) ||
        blockAlign != header->channels * header->bits / 8)
        return CueVerdict::BadShape;
    if (header->rate < MinCueRate || header->rate > MaxCueRate)
        return CueVerdict::BadRate;
    return CueVerdict::Playable;
}

// The samples go to the converter in pieces of this size, so its own buffers stay small.
constexpr size_t PieceBytes = 64 * 1024;

// The block a cue converts into: its size is fixed before anything is converted, and nothing is written
// past it.
struct ConvertedBlock {
    Uint8* bytes;
    size_t filled;
    size_t capacity;
    size_t frameBytes;  // the device's
};

// Takes whatever the stream has ready into the block, until the block is full; false when SDL fails.
bool drainStream(SDL_AudioStream* stream, ConvertedBlock* block)
{
    while (block->filled < block->capacity) {
        // The stream hands out whole frames only.
        const size_t room = SDL_min(block->capacity - block->filled, PieceBytes) / block->frameBytes * block->frameBytes;
        const int got = SDL_AudioStreamGet(stream, block->bytes + block->filled, static_cast<int>(room));
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        block->filled += static_cast<size_t>(got);
    }
    return true;
}

// Puts `size` bytes into the stream in pieces, each taken out again at once; false when SDL fails.
bool feedStream(SDL_AudioStream* stream, const uint8_t* bytes, size_t size, ConvertedBlock* block)
{
    for (size_t at = 0; at < size && block->filled < block->capacity; at += PieceBytes) {
        const size_t piece = SDL_min(PieceBytes, size - at);
        if (SDL_AudioStreamPut(stream, bytes + at, static_cast<int>(piece)) != 0 || !drainStream(stream, block))
            return false;
    }
    return true;
}

// SDL's resampler holds back up to 512 frames at the slower of the two rates, and its flush does not give
// them all back: silence after the samples pushes them through, and the block's size cuts the silence off
// (a cue at the device's own rate goes through unresampled, and gets none).
constexpr uint32_t ResamplerFrames = 512;

// The checked samples converted to the device's format, in a block sized for them: at most two minutes at
// the device's rate, and a few frames for the resampler's rounding. Null when SDL refuses the conversion or
// the block cannot be had.
Mix_Chunk* convertSamples(const uint8_t* samples, const CueHeader& header)
{
    int deviceRate = 0, deviceChannels = 0;
    Uint16 deviceFormat = 0;
    if (!Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels) || deviceRate <= 0 || deviceChannels <= 0)
        return nullptr;
    const uint32_t sourceFrameBytes = header.channels * header.bits / 8u;
    const uint64_t frames = header.dataBytes / sourceFrameBytes;
    ConvertedBlock block = {};
    block.frameBytes = SDL_AUDIO_BITSIZE(deviceFormat) / 8u * static_cast<unsigned>(deviceChannels);
    block.capacity = static_cast<size_t>((frames * static_cast<uint64_t>(deviceRate) / header.rate + 16) * block.frameBytes);
    SDL_AudioStream* stream = SDL_NewAudioStream(header.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB,
                                                 static_cast<Uint8>(header.channels), static_cast<int>(header.rate),
                                                 deviceFormat, static_cast<Uint8>(deviceChannels), deviceRate);
    if (!stream)
        return nullptr;
    block.bytes = static_cast<Uint8*>(SDL_malloc(block.capacity));
    uint8_t silence[4096];
    std::memset(silence, header.bits == 8 ? 0x80 : 0, sizeof silence);
    const bool resampled = header.rate != static_cast<uint32_t>(deviceRate);
    const uint64_t silentFrames =
        resampled ? uint64_t{ResamplerFrames} * header.rate / static_cast<uint64_t>(deviceRate) + ResamplerFrames + 16
                  : 0;
    bool converted = block.bytes && feedStream(stream, samples, header.dataBytes, &block);
    for (uint64_t put = 0; converted && put < silentFrames; put += sizeof silence / sourceFrameBytes)
        converted = feedStream(stream, silence, sizeof silence, &block);
    converted = converted && SDL_AudioStreamFlush(stream) == 0 && drainStream(stream, &block);
    SDL_FreeAudioStream(stream);
    if (!converted || block.filled == 0) {
        SDL_free(block.bytes);
        return nullptr;
    }
    // The chunk owns the block: an allocated chunk has its samples freed with SDL_free by Mix_FreeChunk.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(block.bytes, static_cast<Uint32>(block.filled));
    if (!chunk) {
        SDL_free(block.bytes);
        return nullptr;
    }
    chunk->allocated = 1;
    return chunk;
}

}  // namespace

CueHeader checkCueHeader(const uint8_t* bytes, size_t size)
{
    if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return refused(CueVerdict::NotWave);
    CueHeader header = refused(CueVerdict::NotWave);
    bool formatSeen = false;
    // Chunks follow each other, each padded to an even length; the first "fmt " chunk counts, and the
    // first "data" chunk after it holds the sound.
    size_t at = 12;
    while (size - at >= ChunkHeaderBytes) {
        const uint8_t* chunk = bytes + at;
        const uint64_t bodyBytes = readLe32(chunk + 4);
        const size_t bodyAt = at + ChunkHeaderBytes;
        const size_t held = size - bodyAt;
        if (std::memcmp(chunk, "data", 4) == 0) {
            if (!formatSeen)
                return refused(CueVerdict::NotWave);
            const uint32_t blockAlign = header.channels * header.bits / 8u;
            const uint64_t frames = (bodyBytes < held ? bodyBytes : held) / blockAlign;
            if (frames == 0)
                return refused(CueVerdict::NoSamples);
            if (frames > uint64_t{MaxCueSeconds} * header.rate)
                return refused(CueVerdict::TooLong);
            header.dataOffset = bodyAt;
            header.dataBytes = static_cast<size_t>(frames * blockAlign);
            header.verdict = CueVerdict::Playable;
            return header;
        }
        if (bodyBytes > held)
            break;  // a chunk that runs past the end: nothing after it can be found
        if (!formatSeen && std::memcmp(chunk, "fmt ", 4) == 0) {
            if (bodyBytes < FmtBytes)
                return refused(CueVerdict::NotWave);
            const CueVerdict format = checkFormat(chunk + ChunkHeaderBytes, &header);
            if (format != CueVerdict::Playable)
                return refused(format);
            formatSeen = true;
        }
        const uint64_t next = bodyAt + bodyBytes + (bodyBytes & 1);
        if (next >= size)
            break;
        at = static_cast<size_t>(next);
    }
    return refused(formatSeen ? CueVerdict::NoSamples : CueVerdict::NotWave);
}

uint32_t cueMilliseconds(const CueHeader& header)
{
    const uint64_t frames = header.dataBytes / (header.channels * header.bits / 8u);
    return static_cast<uint32_t>(frames * 1000u / header.rate);
}

bool cueMatchesMixer(const CueHeader& header)
{
    int deviceRate = 0, deviceChannels = 0;
    Uint16 deviceFormat = 0;
    if (header.verdict != CueVerdict::Playable || !Mix_QuerySpec(&deviceRate, &deviceFormat, &deviceChannels))
        return false;
    const Uint16 format = header.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
    return format == deviceFormat && header.channels == deviceChannels && header.rate == static_cast<uint32_t>(deviceRate);
}

Mix_Chunk* decodeCueBytes(const uint8_t* bytes, size_t size)
{
    const CueHeader header = checkCueHeader(bytes, size);
    if (header.verdict != CueVerdict::Playable)
        return nullptr;
    return convertSamples(bytes + header.dataOffset, header);
}

Mix_Chunk* decodeCue(const char* file)
{
    uint8_t* bytes = nullptr;
    size_t size = 0;
    if (readDataFile(file, MaxCueFileBytes, &bytes, &size) != DataRead::Read)
        return nullptr;
    Mix_Chunk* chunk = decodeCueBytes(bytes, size);
    std::free(bytes);
    return chunk;
}
