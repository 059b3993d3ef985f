// The process's side of the terminal: arguments as UTF-8, binary standard
// streams, messages on standard error, and whether it is a terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvexc {

class Console {
public:
    // Puts the standard streams into binary mode and lets UTF-8 messages
    // show on a Windows console; a closed pipe becomes a write error instead
    // of ending the process.
    static void Prepare();
    // The command line as UTF-8, whatever the platform's own encoding.
    static std::vector<std::string> Arguments(int argc, char** argv);
    static bool ErrorIsTerminal();
    // Writes the text to standard error as it is, unbuffered.
    static void WriteError(std::string_view text);
};

}  // namespace tolvexc
