// The folders results are written into, made when missing.
#pragma once

#include "PathText.h"

namespace tolvexc {

// Makes the folder, named by its text, and the folders above it where
// missing. Returns whether it was missing: a folder made by the run holds no
// file yet but the run's own. The files of a tree come folder by folder, so
// the folder this thread asked for last is taken as it was found, without a
// look.
bool EnsureFolder(PathView folder);

}  // namespace tolvexc
