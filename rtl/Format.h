// Message formatting with the directives of the string table's texts:
// "%s" and "%d" take the next argument, "%N:s" and "%N:d" argument N (and
// continue from N + 1), "%%" is a percent sign.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace rtl {

class FormatArg {
public:
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const std::string& text) : value_(text) {}
    FormatArg(const char* text) : value_(std::string(text)) {}
    FormatArg(std::int64_t number) : value_(number) {}
    FormatArg(int number) : value_(std::int64_t{number}) {}
    FormatArg(std::size_t number) : value_(static_cast<std::int64_t>(number)) {}

    std::string Text() const;

private:
    std::variant<std::string, std::int64_t> value_;
};

std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace rtl
