// The process's side of the terminal: arguments as UTF-8, binary standard
// streams, messages on standard error, and whether it is a terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvexc {

class Console {
public:
    // Puts the standard streams into binary mode; a closed pipe becomes a
    // write error instead of ending the process.
    static void Prepare();
    // The command line as UTF-8, whatever the platform's own encoding.
    static std::vector<std::string> Arguments(int argc, char** argv);
    static bool ErrorIsTerminal();
    // Writes the UTF-8 text to standard error, unbuffered: as it is to a
    // file or a pipe, as characters to a Windows console.
    static void WriteError(std::string_view text);
};

}  // namespace tolvexc
