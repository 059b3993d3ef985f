// render: the picture of a form, as SVG, from a form of any kind.
#pragma once

#include "Options.h"

#include "rtl/BufferedWriter.h"
#include "rtl/CodePage.h"
#include "rtl/Stream.h"

#include <filesystem>

namespace tolvexc {

// Reads the whole form and writes its SVG document; a form that does not
// read fails before anything is written.
void RenderForm(rtl::TStream& input, rtl::TBufferedWriter& output, const Options& options,
                const rtl::CodePage& codePage);

// The picture's file name in an output folder: the form's, ending in .svg.
std::filesystem::path::string_type PictureFileName(const std::filesystem::path::string_type& formPath);

}  // namespace tolvexc
