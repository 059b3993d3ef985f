#include "DirectFileSink.h"

namespace tolvexc {

DirectFileSink::DirectFileSink(const std::filesystem::path& target)
    : file_(target, rtl::FileMode::Create), buffered_(file_)
{
}

}  // namespace tolvexc
