#include "Format.h"

#include <cassert>
#include <vector>

namespace rtl {

std::string FormatArg::Text() const
{
    if (const auto* text = std::get_if<std::string>(&value_))
        return *text;
    return std::to_string(std::get<std::int64_t>(value_));
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args)
{
    const std::vector<FormatArg> list(args);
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
            i = digitsEnd + 1;
        }
        assert(i < format.size() && (format[i] == 's' || format[i] == 'd'));
        assert(index < list.size());
        if (index < list.size())
            out += list[index].Text();
        next = index + 1;
    }
    return out;
}

}  // namespace rtl
