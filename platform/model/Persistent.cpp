/*
 * Copies settings through the virtual CopyStep; CopyFrom raises EConvertError when that answers
 * false, as the base does.
 */
#include "Persistent.h"

#include "Publisher.h"
#include "rtl/Exception.h"
#include "rtl/Raise.h"
#include "rtl/StringTable.h"

namespace platform {

const TClassInfo& TPersistent::StaticClass() { return DefineClass<TPersistent>(); }

void TPersistent::CopyFrom(const TPersistent* source)
{
    if (source != nullptr && CopyStep(*source))
        return;
    // A null source has no class to ask, so the message says nil.
    const std::string sourceName = source != nullptr ? source->ClassName() : std::string("nil");
    rtl::Raise<rtl::EConvertError>(rtl::SAssignError, sourceName, ClassName());
}

bool TPersistent::CopyStep(const TPersistent&) { return false; }

}  // namespace platform
