// The jobs of a batch cut into the runs the workers take one at a time. A run
// ends where the folder written into changes, so that the workers write into
// different folders: files made and renamed in one folder wait for each other
// on the folder's lock. And a run holds at most an eighth of a worker's share
// of the jobs, so that the last runs still spread over the workers.
#pragma once

#include "Job.h"

#include <cstddef>
#include <vector>

namespace tolvexc {

class JobChunks {
public:
    JobChunks(const std::vector<Job>& jobs, std::size_t workers);

    std::size_t Count() const { return starts_.size() - 1; }
    // The first job of chunk i, and one past its last.
    std::size_t First(std::size_t chunk) const { return starts_[chunk]; }
    std::size_t End(std::size_t chunk) const { return starts_[chunk + 1]; }

private:
    // The first job of each chunk, then the number of jobs.
    std::vector<std::size_t> starts_;
};

}  // namespace tolvexc
