/*
 * Cuts pieces out of the text that the form conversion writes, so they read just as they would in
 * a whole form. Each piece is put into a small form, TextOf converts that form, and the wanted
 * lines are found by their line ends. The code page is held by reference and must outlive the
 * TPieceText.
 */
#include "PieceText.h"

#include "formconv/FormTree.h"
#include "formconv/TextLines.h"
#include "rtl/BufferedWriter.h"
#include "rtl/MemoryStream.h"

namespace formmerge {
namespace {

constexpr std::string_view LineEnd = "\r\n";

formconv::TFormObject Holder(const formconv::TFormObject& object)
{
    formconv::TFormObject holder;
    holder.flags = object.flags;
    holder.childPosition = object.childPosition;
    holder.className = object.className;
    holder.name = object.name;
    return holder;
}

}  // namespace

std::string TPieceText::TextOf(const formconv::TFormObject& root) const
{
    rtl::TMemoryStream stream;
    {
        rtl::TBufferedWriter writer(stream, formconv::MinTextBuffer);
        formconv::TreeToTextForm(root, writer, codePage_, style_);
        // The writer buffers, so its text must reach the stream before ToString reads it.
        writer.Flush();
    }
    return stream.ToString();
}

std::string TPieceText::HeaderLine(const formconv::TFormObject& object) const
{
    const std::string text = TextOf(Holder(object));
    return text.substr(0, text.find(LineEnd));
}

std::string TPieceText::InnerLines(const formconv::TFormObject& object) const
{
    const std::string text = TextOf(object);
    const std::size_t first = text.find(LineEnd) + LineEnd.size();
    // The text ends with the root's "end" and a line end.
    const std::size_t last = text.rfind(LineEnd, text.size() - LineEnd.size() - 1);
    // Without properties and children, the line end found before "end" is the header's own. So
    // last lies before first, and the result is empty.
    return last == std::string::npos || last < first ? std::string() : text.substr(first, last + LineEnd.size() - first);
}

std::string TPieceText::ValueText(const formconv::TFormValue& value) const
{
    formconv::TFormObject holder;
    holder.className = formconv::TName("T");
    holder.properties.push_back({formconv::TName("V"), value});
    const std::string lines = InnerLines(holder);
    std::string text;
    // Skips the "=" and the blank after it.
    std::size_t at = lines.find('=') + 2;
    while (at < lines.size()) {
        const std::size_t end = lines.find(LineEnd, at);
        if (!text.empty())
            text += ' ';
        text.append(lines, at, end - at);
        // Drops the indentation of the next line: the lines "(", "1" and "2)" become "( 1 2)".
        // After the last line this is npos, which ends the loop.
        at = lines.find_first_not_of(' ', end + LineEnd.size());
    }
    return text;
}

// A last line without a line end is kept as it is: "a\r\nb" with 2 blanks gives "  a\r\n  b".
std::string Indented(std::string_view lines, std::size_t blanks)
{
    std::string result;
    result.reserve(lines.size() + blanks * 8);
    std::size_t at = 0;
    while (at < lines.size()) {
        std::size_t end = lines.find(LineEnd, at);
        end = end == std::string_view::npos ? lines.size() : end + LineEnd.size();
        result.append(blanks, ' ');
        result.append(lines.substr(at, end - at));
        at = end;
    }
    return result;
}

}  // namespace formmerge
