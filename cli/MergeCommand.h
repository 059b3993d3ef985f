// tolvexc merge BASE OURS THEIRS [-o OUT]: the three-way merge of a form by
// objects and properties, made for git's merge driver ("%O %A %B"): the
// result goes into OURS unless -o names another place. Exit status 0 for a
// clean merge, 1 with conflicts (the result is then a text form with
// conflict markers), 2 on an error, with nothing written.
#pragma once

#include "FormVersion.h"
#include "Options.h"

#include "formmerge/ConflictText.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tolvexc {

struct MergeOutcome {
    // Clean: in OURS's form and style; else a text form with conflict markers.
    std::string bytes;
    bool clean = true;
    // For standard error, one a line.
    std::vector<std::string> messages;
};

MergeOutcome MergeVersions(const FormVersion& base, const FormVersion& ours, const FormVersion& theirs,
                           const rtl::CodePage& codePage, formmerge::TConflictStyle conflictStyle);

void AddMergeCommand(CLI::App& app, Options& options);
int RunMerge(const Options& options);

}  // namespace tolvexc
