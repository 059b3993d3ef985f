#include "LargePages.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

#include <cstdint>

namespace rtl {

#ifdef _WIN32

// Large pages on Windows need a right that users do not hold.
void AdviseLargePages(void*, std::size_t) {}

#else

// The hint covers the whole large pages inside the block.
void AdviseLargePages(void* block, std::size_t size)
{
    constexpr std::uintptr_t LargePage = std::uintptr_t{2} << 20;
    const auto first = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t start = (first + LargePage - 1) & ~(LargePage - 1);
    const std::uintptr_t end = (first + size) & ~(LargePage - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

#endif

}  // namespace rtl
