/*
 * Opens the target itself and buffers writes in the caller's block.
 */
#include "DirectFileSink.h"

namespace tolvexc {

DirectFileSink::DirectFileSink(const std::filesystem::path& target, std::span<char> block)
    : file_(target, rtl::FileMode::Create), writer_(file_, block)
{
}

}  // namespace tolvexc
