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

struct Job {
    // Empty for standard input.
    std::filesystem::path input;
    // The input as the user named it, for messages.
    std::string name;
    Destination destination = Destination::None;
    std::filesystem::path output;

    bool FromStandardInput() const { return input.empty(); }
};

}  // namespace tolvexc
