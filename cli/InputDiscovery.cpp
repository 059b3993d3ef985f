#include "InputDiscovery.h"

#include "Messages.h"
#include "PathText.h"
#include "UsageError.h"

#include "rtl/AsciiCase.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <system_error>

namespace tolvexc {
namespace fs = std::filesystem;
namespace {

#ifdef _WIN32
constexpr fs::path::value_type Separators[] = L"\\/";
#else
constexpr fs::path::value_type Separators[] = "/";
#endif

// Whether the file's name has the form files' extension, in any case: a dot
// and "dfm" ending a name that does not start with that dot. Read from the
// path's text, as the name of every file of a tree is looked at.
bool IsFormFileName(const fs::path::string_type& text)
{
    static constexpr std::string_view FormExtension = ".dfm";
    const std::size_t separator = text.find_last_of(Separators);
    const std::size_t nameStart = separator == text.npos ? 0 : separator + 1;
    return text.size() - nameStart > FormExtension.size() &&
           std::equal(text.end() - FormExtension.size(), text.end(), FormExtension.begin(), [](auto unit, char form) {
               return static_cast<std::uint32_t>(unit) < 0x80 &&
                      rtl::AsciiUpper(static_cast<char>(unit)) == rtl::AsciiUpper(form);
           });
}

// Where the part of an entry's path below the root begins: the walk names
// each entry by the root's path, a separator and the names below it, so the
// part is cut from the text rather than worked out by comparing parts (which
// cost more than converting a small form).
std::size_t RelativeStart(const fs::path& root, const fs::path::string_type& text)
{
    std::size_t start = root.native().size();
    assert(text.compare(0, start, root.native()) == 0);
    while (start < text.size() && fs::path::value_type{fs::path::preferred_separator} == text[start])
        ++start;
    return start;
}

// The text the output folder's path gives a name joined to it, without the
// name: the relative paths of a tree's files are appended to it as they are,
// joined as the system's paths join them.
fs::path::string_type OutputFolderText(const std::string& given)
{
    fs::path::string_type text = (PathFromUtf8(given) / "x").native();
    text.pop_back();
    return text;
}

// Every *.dfm file below the directory, in a stable order: sorted by their
// relative paths as path comparison orders them, one part after the other,
// but on keys compared as plain strings (the separator, made the lowest
// character, ends a part before any character of a longer one). Each job's
// output keeps its path relative to the directory.
void AddDirectory(const std::string& given, const Options& options, std::vector<Job>& jobs)
{
    if (options.command == Command::Show)
        throw EUsageError(Message(MDirectoryForShow, given));
    if (!options.recursive)
        throw EUsageError(Message(MDirectoryWithoutRecursive, given));
    const fs::path root = PathFromUtf8(given);
    // The texts of the files' paths: a path of the system's kind keeps its
    // parts apart, and copying them cost more than converting a small form.
    std::vector<fs::path::string_type> files;
    // Each file's sort key, at the file's index.
    std::vector<fs::path::string_type> keys;
    std::error_code error;
    fs::recursive_directory_iterator it(root, error);
    if (error)
        throw EUsageError(Message(MDirectoryUnreadable, given, error.message()));
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error)
            throw EUsageError(Message(MDirectoryUnreadable, given, error.message()));
        const auto& text = it->path().native();
        if (IsFormFileName(text) && it->is_regular_file(error)) {
            fs::path::string_type key = text.substr(RelativeStart(root, text));
            std::replace(key.begin(), key.end(), fs::path::value_type{fs::path::preferred_separator},
                         fs::path::value_type{});
            keys.push_back(std::move(key));
            files.push_back(text);
        }
    }
    // The indices are sorted rather than the keys, as moving a key costs more
    // than comparing two.
    std::vector<std::size_t> order(files.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    const fs::path::string_type outDir = options.outDir ? OutputFolderText(*options.outDir) : fs::path::string_type();
    jobs.reserve(jobs.size() + files.size());
    for (const std::size_t index : order) {
        Job job;
        if (options.outDir)
            job.output = outDir + files[index].substr(RelativeStart(root, files[index]));
        job.input = std::move(files[index]);
        job.name = Utf8(job.input);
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
