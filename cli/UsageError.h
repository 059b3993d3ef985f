// A command line that asks for something tolvexc cannot do; it ends the run
// with exit code 2 before any file is touched.
#pragma once

#include "rtl/Exception.h"

namespace tolvexc {

class EUsageError : public rtl::Exception {
    using rtl::Exception::Exception;
};

}  // namespace tolvexc
