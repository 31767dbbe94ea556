// Cue decoding: the wave header checked by hand, the sound's length bounded, then a plain wave for the mixer.
#include "platform/cuedecode.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>

#include "platform/datafile.h"

namespace {

constexpr uint16_t PcmCoding = 1;
constexpr size_t ChunkHeaderBytes = 8;
constexpr size_t FmtBytes = 16;
// "RIFF", its size and "WAVE", then the "fmt " chunk and the "data" chunk's header.
constexpr size_t PlainHeaderBytes = 12 + ChunkHeaderBytes + FmtBytes + ChunkHeaderBytes;

uint16_t readLe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t readLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void writeLe16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void writeLe32(uint8_t* p, uint32_t v)
{
    writeLe16(p, v & 0xFFFF);
    writeLe16(p + 2, v >> 16);
}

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

// A plain 44-byte wave header for the checked sound.
void writePlainHeader(uint8_t* out, const CueHeader& header)
{
    const uint32_t blockAlign = header.channels * header.bits / 8u;
    const uint32_t dataBytes = static_cast<uint32_t>(header.dataBytes);
    std::memcpy(out, "RIFF", 4);
    writeLe32(out + 4, static_cast<uint32_t>(PlainHeaderBytes - 8) + dataBytes);
    std::memcpy(out + 8, "WAVEfmt ", 8);
    writeLe32(out + 16, FmtBytes);
    writeLe16(out + 20, PcmCoding);
    writeLe16(out + 22, header.channels);
    writeLe32(out + 24, header.rate);
    writeLe32(out + 28, header.rate * blockAlign);
    writeLe16(out + 32, blockAlign);
    writeLe16(out + 34, header.bits);
    std::memcpy(out + 36, "data", 4);
    writeLe32(out + 40, dataBytes);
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

Mix_Chunk* decodeCueBytes(const uint8_t* bytes, size_t size)
{
    if (!Mix_QuerySpec(nullptr, nullptr, nullptr))
        return nullptr;
    const CueHeader header = checkCueHeader(bytes, size);
    if (header.verdict != CueVerdict::Playable)
        return nullptr;
    const size_t plainBytes = PlainHeaderBytes + header.dataBytes;
    uint8_t* plain = static_cast<uint8_t*>(std::malloc(plainBytes));
    if (!plain)
        return nullptr;
    writePlainHeader(plain, header);
    std::memcpy(plain + PlainHeaderBytes, bytes + header.dataOffset, header.dataBytes);
    Mix_Chunk* chunk = nullptr;
    // The stream is ours to close: the mixer does not free it on every path when told to.
    if (SDL_RWops* stream = SDL_RWFromConstMem(plain, static_cast<int>(plainBytes))) {
        chunk = Mix_LoadWAV_RW(stream, 0);
        SDL_RWclose(stream);
    }
    std::free(plain);
    return chunk;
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
