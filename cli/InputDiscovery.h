// Turns the inputs of the command line into the list of jobs of a run:
// directories are walked, outputs are named, and every combination that
// cannot work is a usage error before any file is touched.
#pragma once

#include "Job.h"
#include "Options.h"

#include <vector>

namespace tolvexc {

class InputDiscovery {
public:
    // Fails with EUsageError.
    static std::vector<Job> Discover(const Options& options);
};

}  // namespace tolvexc
