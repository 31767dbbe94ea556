// The random generator keeps splitmix64's own sequence: the designer's seeds named in the level headings give
// their levels only through it, so a generator swapped for another, however good, would lose them.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/random.h"

TEST(NextRandom, GivesSplitmix64sPublishedSequence)
{
    uint64_t state = 0;
    EXPECT_EQ(nextRandom(&state), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(nextRandom(&state), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(nextRandom(&state), 0x06C45D188009454Full);
}
