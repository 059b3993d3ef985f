// The style a form is written in: the Unicode style of the newer designers
// when --unicode asks for it, in a UTF-8 text when --utf8 does, and for
// convert, check and to-json also when the form is one of theirs: a text that
// begins with a UTF-8 byte-order mark or a binary form with names beyond
// ASCII (UTF-8), or a binary form holding values only they write (Unicode).
// A JSON document names its own style, which stands unless --unicode or
// --utf8 is given.
#pragma once

#include "FormKind.h"
#include "Options.h"

#include "formconv/FormConversion.h"
#include "rtl/Stream.h"

namespace tolvexc {

// Whether the style is chosen from the input, which then is read twice.
bool ChoosesStyleFromInput(const Options& options);

// Reads what it needs of the form at the stream's position and puts the
// stream back there; a binary form is read whole, so its stream must be able
// to seek back. Fails where the form's conversion would.
formconv::TFormStyle ChooseStyle(const Options& options, rtl::TStream& input, FormKind kind);

}  // namespace tolvexc
