#include "StandardOutputSink.h"

#include "StandardStream.h"

namespace tolvexc {

// The spool is memory already: a small buffer is enough.
StandardOutputSink::StandardOutputSink() : writer_(spool_, 64 * 1024)
{
}

void StandardOutputSink::Commit()
{
    writer_.Flush();
    TStandardStream output(StandardHandle::Output);
    output.WriteBuffer(spool_.Memory(), spool_.Length());
}

}  // namespace tolvexc
