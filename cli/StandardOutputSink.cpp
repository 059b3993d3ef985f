#include "StandardOutputSink.h"

#include "StandardStream.h"

namespace tolvexc {

void StandardOutputSink::Commit()
{
    TStandardStream output(StandardHandle::Output);
    output.WriteBuffer(spool_.Memory(), spool_.Length());
}

}  // namespace tolvexc
