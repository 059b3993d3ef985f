/*
 * Fills the directives of a format in one pass from left to right, asking each chosen argument for
 * its text. An argument that holds a table text goes back through FormatTable into Format, with
 * the same source handed down at every depth. Inserted text is not scanned again, so a percent
 * sign in an argument stays as it is.
 */
#include "Format.h"

#include <cassert>

namespace rtl {
namespace {

std::string_view TextOf(StringId id, TextSource texts)
{
    return texts != nullptr ? texts(id) : std::string_view(LoadStr(id));
}

}  // namespace

// The shared pointer lets an argument hold a type that itself contains arguments; copies share one
// constant text.
FormatArg::FormatArg(TableText text) : value_(std::make_shared<const TableText>(std::move(text)))
{
}

std::string FormatArg::Text(TextSource texts) const
{
    if (const auto* text = std::get_if<std::string>(&value_))
        return *text;
    if (const auto* nested = std::get_if<std::shared_ptr<const TableText>>(&value_))
        return FormatTable(**nested, texts);
    return std::to_string(std::get<std::int64_t>(value_));
}

std::string Format(std::string_view format, std::span<const FormatArg> args, TextSource texts)
{
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        ++i;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            continue;
        }
        std::size_t index = next;
        std::size_t digitsEnd = i;
        while (digitsEnd < format.size() && format[digitsEnd] >= '0' && format[digitsEnd] <= '9')
            ++digitsEnd;
        if (digitsEnd > i && digitsEnd < format.size() && format[digitsEnd] == ':') {
            index = std::stoul(std::string(format.substr(i, digitsEnd - i)));
            // Leaves i on the letter, which the loop's own increment then passes.
            i = digitsEnd + 1;
        }
        assert(i < format.size() && (format[i] == 's' || format[i] == 'd'));
        assert(index < args.size());
        if (index < args.size())
            out += args[index].Text(texts);
        // In "%1:s %s" the directives take arguments 1 and 2, counted from 0.
        next = index + 1;
    }
    return out;
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args)
{
    return Format(format, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string FormatTable(const TableText& text, TextSource texts)
{
    return Format(TextOf(text.id, texts), text.args, texts);
}

}  // namespace rtl
