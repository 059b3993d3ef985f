// The timing and the size arguments that the benchmark programs share.
#pragma once

#include <chrono>
#include <cstdlib>
#include <vector>

namespace bench {

// How long the work takes, in seconds of wall-clock time.
template <typename F>
double Seconds(F work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The sizes in megabytes named on the command line, or the defaults when none is.
inline std::vector<int> MegabytesFrom(int argc, char** argv, std::vector<int> defaults)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    return sizes.empty() ? defaults : sizes;
}

}  // namespace bench
