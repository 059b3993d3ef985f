#include "InputDiscovery.h"

#include "FormFileWalk.h"
#include "FormRender.h"
#include "Messages.h"
#include "PathText.h"
#include "UsageError.h"

#include "rtl/SystemError.h"

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <system_error>

namespace tolvexc {
namespace fs = std::filesystem;
namespace {

// The text a path joined to the folder starts with: the relative paths of a
// tree's files are appended to it as they are, joined as paths join.
fs::path::string_type JoinPrefix(const fs::path& folder)
{
    fs::path::string_type text = (folder / "x").native();
    text.pop_back();
    return text;
}

// Every *.dfm file below the directory, in a stable order. Each job's output
// keeps its path relative to the directory.
void AddDirectory(const std::string& given, const Options& options, std::vector<Job>& jobs)
{
    if (options.command == Command::Show)
        throw EUsageError(Message(MDirectoryForShow, given));
    if (!options.recursive)
        throw EUsageError(Message(MDirectoryWithoutRecursive, given));
    const fs::path root = PathFromUtf8(given);
    std::vector<fs::path::string_type> files;
    try {
        files = FormFilesBelow(root);
    } catch (const std::system_error& e) {
        throw EUsageError(Message(MDirectoryUnreadable, given, rtl::SystemErrorText(e.code())));
    }
    const fs::path::string_type inputFolder = JoinPrefix(root);
    const fs::path::string_type outputFolder =
        options.outDir ? JoinPrefix(PathFromUtf8(*options.outDir)) : fs::path::string_type();
    jobs.reserve(jobs.size() + files.size());
    for (const auto& file : files) {
        Job job;
        job.input = inputFolder + file;
        job.name = Utf8(job.input);
        if (options.outDir)
            job.output = outputFolder + file;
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
        job.input = path.native();
        if (options.outDir)
            job.output = (PathFromUtf8(*options.outDir) / path.filename()).native();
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
            if (options.command == Command::Render)
                job.output = PictureFileName(job.output);
        } else if (options.output) {
            if (!single)
                throw EUsageError(Message(MOutputTakesOneInput, many));
            job.destination = *options.output == "-" ? Destination::StandardOutput : Destination::File;
            job.output = PathFromUtf8(*options.output).native();
        } else {
            if (!single)
                throw EUsageError(Message(MInputsNeedOutput, many));
            job.destination = Destination::StandardOutput;
        }
    }
}

// The normal form of an output path, absolute, for telling whether two
// outputs are one file. A folder's normal form is made once: the files of a
// tree share a few folders, and normalising a whole path each time cost more
// than converting a small form.
class OutputKeys {
public:
    fs::path::string_type Of(const fs::path& output)
    {
        const fs::path name = output.filename();
        if (name.empty() || name == "." || name == "..")
            return (current_ / output).lexically_normal().native();
        auto [folder, added] = folders_.try_emplace(output.parent_path().native());
        if (added)
            folder->second = (current_ / output.parent_path()).lexically_normal();
        return (folder->second / name).native();
    }

private:
    const fs::path current_ = fs::current_path();
    std::unordered_map<fs::path::string_type, fs::path> folders_;
};

void RejectSharedOutputs(const std::vector<Job>& jobs)
{
    OutputKeys keys;
    std::unordered_map<fs::path::string_type, const Job*> seen;
    for (const auto& job : jobs) {
        if (job.destination != Destination::File && job.destination != Destination::InPlace)
            continue;
        const auto [it, added] = seen.emplace(keys.Of(job.output), &job);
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
    // The files of one directory have distinct paths below it, so only the
    // outputs of several inputs can meet.
    if (inputs.size() > 1)
        RejectSharedOutputs(jobs);
    return jobs;
}

}  // namespace tolvexc
