#include "DirectFileSink.h"

namespace tolvexc {

DirectFileSink::DirectFileSink(const std::filesystem::path& target)
    : file_(target, rtl::FileMode::Create), writer_(file_, OutputBlock)
{
}

}  // namespace tolvexc
