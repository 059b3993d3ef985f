// One input of a run and where its result goes.
#pragma once

#include <filesystem>
#include <string>

namespace tolvexc {

enum class Destination {
    None,            // check: nothing is written
    StandardOutput,  // written only once the conversion has succeeded
    File,            // a new or replaced file, never left partial
    InPlace,         // the input itself, replaced atomically and durably
};

// The paths are kept as the system spells them: a batch lists thousands of
// jobs before the first one starts, and making a path splits its text into
// parts, which the worker that runs the job does instead.
struct Job {
    // Empty for standard input.
    std::filesystem::path::string_type input;
    // The input as the user named it, for messages.
    std::string name;
    Destination destination = Destination::None;
    std::filesystem::path::string_type output;

    bool FromStandardInput() const { return input.empty(); }
};

}  // namespace tolvexc
