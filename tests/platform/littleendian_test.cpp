// Little-endian reads: every byte lands in its own place, and a high bit set stays a large number.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/littleendian.h"

TEST(LittleEndian, EachByteLandsInItsPlace)
{
    struct Case {
        uint8_t bytes[4];
        uint16_t le16;
        uint32_t le32;
    };
    const Case cases[] = {
        {{0x01, 0x02, 0x03, 0x04}, 0x0201, 0x04030201u},
        {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFF, 0xFFFFFFFFu},
        {{0x00, 0x80, 0x00, 0x80}, 0x8000, 0x80008000u},
        {{0x80, 0x00, 0x80, 0x00}, 0x0080, 0x00800080u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(readLe16(c.bytes), c.le16) << std::hex << c.le16;
        EXPECT_EQ(readLe32(c.bytes), c.le32) << std::hex << c.le32;
    }
}
