/*
 * Allocates one input block and two output blocks without clearing them, so their contents are
 * indeterminate until written.
 */
#include "TransferBuffers.h"

namespace tolvexc {

TransferBuffers::TransferBuffers()
    : input_(std::make_unique_for_overwrite<char[]>(TBufferedInput::Capacity)),
      output_(std::make_unique_for_overwrite<char[]>(OutputBlock)),
      spare_(std::make_unique_for_overwrite<char[]>(OutputBlock))
{
}

}  // namespace tolvexc
