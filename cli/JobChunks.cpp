#include "JobChunks.h"

#include <algorithm>

namespace tolvexc {
namespace {

constexpr std::size_t ChunksPerWorker = 8;

// The folder a job writes into; nothing for a job that writes no file.
std::filesystem::path FolderOf(const Job& job)
{
    if (job.destination != Destination::File && job.destination != Destination::InPlace)
        return {};
    return job.output.parent_path();
}

}  // namespace

JobChunks::JobChunks(const std::vector<Job>& jobs, std::size_t workers)
{
    const std::size_t most = std::max<std::size_t>(1, jobs.size() / (std::max<std::size_t>(1, workers) * ChunksPerWorker));
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const bool full = !starts_.empty() && i - starts_.back() == most;
        if (starts_.empty() || full || FolderOf(jobs[i]) != FolderOf(jobs[i - 1]))
            starts_.push_back(i);
    }
    starts_.push_back(jobs.size());
}

}  // namespace tolvexc
