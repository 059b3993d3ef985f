// Runs the jobs of a batch on worker threads and reports them on standard
// error in input order, whatever order they finish in: one line per failed
// file, every file with -v, a progress line on a terminal and a summary.
#pragma once

#include "BatchSummary.h"
#include "FileConverter.h"
#include "Job.h"
#include "Options.h"

#include <vector>

namespace tolvexc {

class BatchRunner {
public:
    BatchRunner(const Options& options, const FileConverter& converter, const std::vector<Job>& jobs);

    // Returns whether every job succeeded.
    bool Run();

private:
    void Report(const Job& job, const JobResult& result);

    const Options& options_;
    const FileConverter& converter_;
    const std::vector<Job>& jobs_;
    BatchSummary summary_;
};

}  // namespace tolvexc
