// tolvexc diff A B: the differences of two forms by objects and properties,
// one line a change. Exit status 0 when the forms mean the same, 1 when they
// differ, 2 on an error. Given git's seven arguments of an external diff
// (PATH OLD-FILE OLD-HEX OLD-MODE NEW-FILE NEW-HEX NEW-MODE), it compares the
// two files under a line naming the path, and exits 0 unless on an error,
// as git expects of it.
#pragma once

#include "Options.h"

namespace CLI {
class App;
}

namespace tolvexc {

void AddDiffCommand(CLI::App& app, Options& options);
int RunDiff(const Options& options);

}  // namespace tolvexc
