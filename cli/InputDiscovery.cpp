#include "InputDiscovery.h"

#include "Messages.h"
#include "PathText.h"
#include "UsageError.h"

#include "rtl/AsciiCase.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <system_error>

namespace tolvexc {
namespace fs = std::filesystem;
namespace {

bool IsFormFileName(const fs::path& path)
{
    return rtl::SameTextAscii(Utf8(path.extension()), ".dfm");
}

// Sorts relative paths as path comparison orders them, one part after the
// other, but on keys compared as plain strings: the separator, made the
// lowest character, ends a part before any character of a longer one.
void SortPaths(std::vector<fs::path>& paths)
{
    std::vector<std::pair<fs::path::string_type, fs::path>> keyed;
    keyed.reserve(paths.size());
    for (auto& path : paths) {
        fs::path::string_type key = path.native();
        std::replace(key.begin(), key.end(), fs::path::value_type{fs::path::preferred_separator}, fs::path::value_type{});
        keyed.emplace_back(std::move(key), std::move(path));
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < paths.size(); ++i)
        paths[i] = std::move(keyed[i].second);
}

// Every *.dfm file below the directory, in a stable order; each job's output
// keeps its path relative to the directory.
void AddDirectory(const std::string& given, const Options& options, std::vector<Job>& jobs)
{
    if (options.command == Command::Show)
        throw EUsageError(Message(MDirectoryForShow, given));
    if (!options.recursive)
        throw EUsageError(Message(MDirectoryWithoutRecursive, given));
    const fs::path root = PathFromUtf8(given);
    std::vector<fs::path> relatives;
    std::error_code error;
    fs::recursive_directory_iterator it(root, error);
    if (error)
        throw EUsageError(Message(MDirectoryUnreadable, given, error.message()));
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error)
            throw EUsageError(Message(MDirectoryUnreadable, given, error.message()));
        if (it->is_regular_file(error) && IsFormFileName(it->path()))
            relatives.push_back(it->path().lexically_relative(root));
    }
    SortPaths(relatives);
    const fs::path outDir = options.outDir ? PathFromUtf8(*options.outDir) : fs::path();
    for (const auto& relative : relatives) {
        Job job;
        job.input = root / relative;
        job.name = Utf8(job.input);
        if (options.outDir)
            job.output = outDir / relative;
        jobs.push_back(std::move(job));
    }
}

// Returns whether the input was a directory.
bool AddInput(const std::string& given, const Options& options, std::vector<Job>& jobs)
{
    Job job;
    job.name = given;
    if (given != "-") {
        const fs::path path = PathFromUtf8(given);
        if (fs::is_directory(path)) {
            AddDirectory(given, options, jobs);
            return true;
        }
        job.input = path;
        if (options.outDir)
            job.output = PathFromUtf8(*options.outDir) / path.filename();
    }
    jobs.push_back(std::move(job));
    return false;
}

void AssignDestinations(const Options& options, bool fromDirectory, std::vector<Job>& jobs)
{
    const bool single = jobs.size() == 1 && !fromDirectory;
    const std::string many = Message(fromDirectory ? MDirectoryInputs : MSeveralInputs);
    for (auto& job : jobs) {
        if (options.command == Command::Show) {
            job.destination = Destination::StandardOutput;
        } else if (options.command == Command::Check) {
            job.destination = Destination::None;
        } else if (options.inPlace) {
            if (job.FromStandardInput())
                throw EUsageError(Message(MInPlaceStandardInput));
            job.destination = Destination::InPlace;
            job.output = job.input;
        } else if (options.outDir) {
            if (job.FromStandardInput())
                throw EUsageError(Message(MOutDirStandardInput));
            job.destination = Destination::File;
        } else if (options.output) {
            if (!single)
                throw EUsageError(Message(MOutputTakesOneInput, many));
            job.destination = *options.output == "-" ? Destination::StandardOutput : Destination::File;
            job.output = PathFromUtf8(*options.output);
        } else {
            if (!single)
                throw EUsageError(Message(MInputsNeedOutput, many));
            job.destination = Destination::StandardOutput;
        }
    }
}

void RejectSharedOutputs(const std::vector<Job>& jobs)
{
    const fs::path current = fs::current_path();
    std::unordered_map<fs::path::string_type, const Job*> seen;
    for (const auto& job : jobs) {
        if (job.destination != Destination::File && job.destination != Destination::InPlace)
            continue;
        const auto [it, added] = seen.emplace((current / job.output).lexically_normal().native(), &job);
        if (!added)
            throw EUsageError(Message(MSharedOutput, it->second->name, job.name, Utf8(job.output)));
    }
}

}  // namespace

std::vector<Job> InputDiscovery::Discover(const Options& options)
{
    std::vector<std::string> inputs = options.inputs;
    if (inputs.empty())
        inputs.push_back("-");
    if (std::count(inputs.begin(), inputs.end(), "-") > 1)
        throw EUsageError(Message(MStandardInputTwice));
    std::vector<Job> jobs;
    bool fromDirectory = false;
    for (const auto& given : inputs)
        fromDirectory = AddInput(given, options, jobs) || fromDirectory;
    AssignDestinations(options, fromDirectory, jobs);
    RejectSharedOutputs(jobs);
    return jobs;
}

}  // namespace tolvexc
