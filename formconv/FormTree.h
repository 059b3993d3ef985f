// A whole form in memory: the form tree read from any form and written to
// any form. The tree is built from the reader's walk over a binary form
// stream (a text is converted to one first) and written by replaying it into
// the visitors that write binary form streams and texts, so a tree's text is
// what the text conversion writes, and its binary form what the binary
// conversion writes, byte for byte.
#pragma once

#include "FormConversion.h"
#include "FormObject.h"

#include "rtl/BufferedWriter.h"
#include "rtl/CodePage.h"
#include "rtl/Stream.h"

namespace formconv {

// A bare binary form stream ("TPF0" ...) from the stream's position.
TFormObject BinaryFormToTree(rtl::TStream& input);
// A binary form file: its resource header, then the stream.
TFormObject ResourceFormToTree(rtl::TStream& input);
// A text form of either style, read as TextFormToBinary reads it.
TFormObject TextFormToTree(rtl::TStream& input, const rtl::CodePage& codePage, TFormStyle style);

// The bare stream, through the caller's writer, which the caller flushes.
void TreeToBinaryForm(const TFormObject& root, rtl::TBufferedWriter& output);
// The binary form file. Through a writer, the header's data size is written
// over once the stream is complete (see TextFormToResource); to a stream,
// the file is built in memory and nothing is written on failure.
void TreeToResourceForm(const TFormObject& root, rtl::TBufferedWriter& output);
void TreeToResourceForm(const TFormObject& root, rtl::TStream& output);
// The text, through the caller's writer (of MinTextBuffer bytes at least).
void TreeToTextForm(const TFormObject& root, rtl::TBufferedWriter& output, const rtl::CodePage& codePage,
                    TFormStyle style);

// What of the tree only the newer designers write (as NewerFeaturesOf a stream).
TNewerFeatures NewerFeaturesOf(const TFormObject& root);

}  // namespace formconv
