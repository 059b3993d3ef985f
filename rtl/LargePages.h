// A hint for blocks of many megabytes (a document read whole, a form built
// in memory): back them with the system's large pages where it offers them
// on request, so that filling one takes a few hundred page faults instead
// of tens of thousands. Where the system does not take the hint, nothing
// changes.
#pragma once

#include <cstddef>

namespace rtl {

void AdviseLargePages(void* block, std::size_t size);

}  // namespace rtl
