#include "JobChunks.h"

#include "PathText.h"

#include <algorithm>

namespace tolvexc {
namespace {

constexpr std::size_t ChunksPerWorker = 8;

// The folder a job writes into, as the text of its output; nothing for a
// job that writes no file. A folder named in two ways only cuts one run more.
PathView FolderOf(const Job& job)
{
    if (job.destination != Destination::File && job.destination != Destination::InPlace)
        return {};
    return FolderText(job.output);
}

}  // namespace

JobChunks::JobChunks(const std::vector<Job>& jobs, std::size_t workers)
{
    const std::size_t most = std::max<std::size_t>(1, jobs.size() / (std::max<std::size_t>(1, workers) * ChunksPerWorker));
    PathView previous;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const auto folder = FolderOf(jobs[i]);
        const bool full = !starts_.empty() && i - starts_.back() == most;
        if (starts_.empty() || full || folder != previous)
            starts_.push_back(i);
        previous = folder;
    }
    starts_.push_back(jobs.size());
}

}  // namespace tolvexc
