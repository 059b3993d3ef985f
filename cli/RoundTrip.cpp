/*
 * Converts a form to another form and back in memory and compares the bytes. In Check, the first
 * conversion fills middle, the second reads it into result, and FirstDifference compares that with
 * the original. A mismatch is a returned value, while a failed conversion is an exception.
 */
#include "RoundTrip.h"

#include "Conversion.h"
#include "FailureText.h"
#include "FirstDifference.h"
#include "Messages.h"

#include "formjson/FormJson.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

namespace tolvexc {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;

void Run(const Conversion& conversion, rtl::TStream& input, rtl::TMemoryStream& output)
{
    rtl::TBufferedWriter writer(output, BufferSize);
    conversion.Run(input, writer, true);
    // The caller reads the stream next, so what is still buffered has to reach it first.
    writer.Flush();
}

}  // namespace

// Keeps a reference to the code page, which therefore has to outlive this object.
RoundTrip::RoundTrip(bool bare, const rtl::CodePage& codePage, formconv::TFormStyle style)
    : bare_(bare), codePage_(codePage), style_(style)
{
}

// A JSON document goes to a binary form and back in its own style and code
// page.
std::optional<Difference> RoundTrip::Check(std::string_view original, FormKind kind) const
{
    std::optional<formjson::TJsonSettings> json;
    // Parsed for its settings alone, which replace the constructor's code page and style both
    // ways.
    if (kind == FormKind::Json)
        json = formjson::JsonToTree(original, {codePage_, style_}).settings;
    const rtl::CodePage& codePage = json ? json->codePage : codePage_;
    const formconv::TFormStyle style = json ? json->style : style_;
    const Conversion there(kind, bare_, codePage, style);
    rtl::TMemoryStream input(original);
    rtl::TMemoryStream middle;
    Run(there, input, middle);
    // Writing left the position at the end.
    middle.SetPosition(0);

    const Conversion back(there.Output(), kind, codePage, style);
    rtl::TMemoryStream result;
    try {
        Run(back, middle, result);
    } catch (const rtl::Exception& e) {
        throw rtl::Exception(Message(MDoesNotConvertBack, FailureText(e)));
    }

    const auto offset = FirstDifference(original, result.View());
    if (!offset)
        return std::nullopt;
    rtl::InputPlace place = rtl::BytePlace{static_cast<std::int64_t>(*offset)};
    if (!IsBinary(kind))
        place = TextPlaceAt(original, *offset, TextEncoding(original, codePage));
    std::string what;
    // A difference at the very end of the original means the result goes on: "abc" against "abcd"
    // differs at 3, its length. Against "ab" it differs at 2, the result's length, so the result
    // is shorter. Elsewhere the note stays empty.
    if (*offset == original.size())
        what = Message(MComesBackLonger);
    else if (*offset == result.Length())
        what = Message(MComesBackShorter);
    return Difference{Message(MDoesNotComeBack, what), place};
}

}  // namespace tolvexc
