// Little-endian numbers in a file's bytes, read the same on any host: the bitmap reader's and the cue
// decoder's headers. The caller has checked that the bytes are there.
#pragma once

#include <cstdint>

inline uint16_t readLe16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t readLe32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
