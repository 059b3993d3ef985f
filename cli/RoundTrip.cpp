#include "RoundTrip.h"

#include "Conversion.h"
#include "FailureText.h"
#include "FirstDifference.h"
#include "Messages.h"

#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

namespace tolvexc {
namespace {

constexpr std::size_t BufferSize = 64 * 1024;

void Run(const Conversion& conversion, rtl::TStream& input, rtl::TMemoryStream& output)
{
    rtl::TBufferedWriter writer(output, BufferSize);
    conversion.Run(input, writer, true);
    writer.Flush();
}

}  // namespace

RoundTrip::RoundTrip(bool bare, const rtl::CodePage& codePage, formconv::TFormStyle style)
    : bare_(bare), codePage_(codePage), style_(style)
{
}

std::optional<Difference> RoundTrip::Check(std::string_view original, FormKind kind) const
{
    const Conversion there(kind, bare_, codePage_, style_);
    rtl::TMemoryStream input(original);
    rtl::TMemoryStream middle;
    Run(there, input, middle);
    middle.SetPosition(0);

    const Conversion back(there.Output(), kind == FormKind::BareStream, codePage_, style_);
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
        place = TextPlaceAt(original, *offset, TextEncoding(original, codePage_));
    std::string what;
    if (*offset == original.size())
        what = Message(MComesBackLonger);
    else if (*offset == result.Length())
        what = Message(MComesBackShorter);
    return Difference{Message(MDoesNotComeBack, what), place};
}

}  // namespace tolvexc
