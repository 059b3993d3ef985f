#include "JobChunks.h"

#include <algorithm>
#include <string_view>

namespace tolvexc {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t ChunksPerWorker = 8;

bool IsSeparator(fs::path::value_type unit)
{
#ifdef _WIN32
    return unit == L'\\' || unit == L'/';
#else
    return unit == '/';
#endif
}

// The folder a job writes into, as the text of its output up to the last
// separator; nothing for a job that writes no file. Taken from the text, as
// building the parent's path for every job cost a good part of a small
// file's conversion; a folder named in two ways only cuts one run more.
std::basic_string_view<fs::path::value_type> FolderOf(const Job& job)
{
    if (job.destination != Destination::File && job.destination != Destination::InPlace)
        return {};
    const std::basic_string_view<fs::path::value_type> text = job.output;
    // Searched from the end by hand: a search for any of a set of characters
    // looks each one up in the set.
    const auto separator = std::find_if(text.rbegin(), text.rend(), IsSeparator);
    return text.substr(0, separator == text.rend() ? 0 : static_cast<std::size_t>(text.rend() - separator) - 1);
}

}  // namespace

JobChunks::JobChunks(const std::vector<Job>& jobs, std::size_t workers)
{
    const std::size_t most = std::max<std::size_t>(1, jobs.size() / (std::max<std::size_t>(1, workers) * ChunksPerWorker));
    std::basic_string_view<fs::path::value_type> previous;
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
