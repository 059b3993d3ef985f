// Pieces of a text form: an object's header line, a run of properties or of
// objects, one value; each written by the text conversion itself into a
// small form around it and cut out of that form's text.
#pragma once

#include "formconv/FormConversion.h"
#include "formconv/FormObject.h"
#include "rtl/CodePage.h"

#include <string>
#include <string_view>
#include <vector>

namespace formmerge {

class TPieceText {
public:
    TPieceText(const rtl::CodePage& codePage, formconv::TFormStyle style) : codePage_(codePage), style_(style) {}

    // "object Name: TClass" and the like, without its line end.
    std::string HeaderLine(const formconv::TFormObject& object) const;
    // The lines of the properties and children of the object, as they stand
    // inside an object that begins at the start of its line (two blanks
    // deep), with their line ends.
    std::string InnerLines(const formconv::TFormObject& object) const;
    // The text of a value on one line: its lines joined by single blanks.
    std::string ValueText(const formconv::TFormValue& value) const;

private:
    std::string TextOf(const formconv::TFormObject& root) const;

    const rtl::CodePage& codePage_;
    formconv::TFormStyle style_;
};

// The lines of the text with the blanks put before each.
std::string Indented(std::string_view lines, std::size_t blanks);

}  // namespace formmerge
