#include "rtl/CopyBytes.h"

#include <gtest/gtest.h>

#include <string>

// Every length, across the ways short and long runs are copied: the run
// arrives whole and the bytes around it stay.
TEST(CopyBytes, CopiesRunsOfEveryLengthAndNothingAroundThem)
{
    std::string from(40, '\0');
    for (std::size_t i = 0; i < from.size(); ++i)
        from[i] = static_cast<char>('a' + i % 26);
    for (std::size_t count = 0; count <= 40; ++count) {
        std::string to(42, '#');
        rtl::CopyBytes(to.data() + 1, from.data(), count);
        EXPECT_EQ(to, "#" + from.substr(0, count) + std::string(41 - count, '#')) << count;
    }
}
