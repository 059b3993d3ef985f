/*
 * Makes TObject's parentless run-time class on first use and returns it.
 */
#include "Object.h"

namespace platform {

const TClassInfo& TObject::StaticClass()
{
    static const TClassInfo info("TObject", nullptr);
    return info;
}

const TClassInfo& TObject::Class() const { return StaticClass(); }

}  // namespace platform
