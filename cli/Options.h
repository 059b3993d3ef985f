// What one run of tolvexc was asked to do, as the command line gave it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvexc {

enum class Command { ToText, ToBinary, ToJson, Convert, Check, Show, Merge, Diff, Render };

struct Options {
    Command command = Command::Convert;
    // Files, directories and "-", as given (UTF-8).
    std::vector<std::string> inputs;
    bool recursive = false;
    std::optional<std::string> output;
    std::optional<std::string> outDir;
    bool inPlace = false;
    // The binary side is a bare "TPF0" stream without the resource header.
    bool bare = false;
    // Inputs already in the target form are left alone instead of failing.
    bool skipConverted = false;
    unsigned codePage = 932;
    // Write as the newer designers do (convert and check also choose this
    // by themselves for a form of theirs).
    bool unicode = false;
    // Write text in UTF-8 in the Unicode style (convert and check also
    // choose this by themselves for a form of UTF-8 text or names).
    bool utf8 = false;
    unsigned jobs = 1;
    bool quiet = false;
    bool verbose = false;
    // merge: the base goes into each conflict too.
    bool diff3 = false;
    // render: the picture's resolution (else the form's own pixels), and
    // which objects it shows.
    std::optional<int> dpi;
    bool hideNonVisual = false;
    bool showHidden = false;
    // --codepage was given (render otherwise reads it from the form's fonts).
    bool codePageGiven = false;
};

}  // namespace tolvexc
