// Message formatting with the directives of the string table's texts:
// "%s" and "%d" take the next argument, "%N:s" and "%N:d" argument N (and
// continue from N + 1), "%%" is a percent sign. A text of the table is kept
// with its arguments (TableText), so that it can be put in another language
// than the table's own.
#pragma once

#include "StringTable.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rtl {

struct TableText;

// The format text of a string id in some language; null stands for the
// table's own texts (LoadStr).
using TextSource = std::string_view (*)(StringId id);

class FormatArg {
public:
    FormatArg(std::string_view text) : value_(std::string(text)) {}
    FormatArg(const std::string& text) : value_(text) {}
    FormatArg(const char* text) : value_(std::string(text)) {}
    FormatArg(std::int64_t number) : value_(number) {}
    FormatArg(int number) : value_(std::int64_t{number}) {}
    FormatArg(std::size_t number) : value_(static_cast<std::int64_t>(number)) {}
    // A text of the table inside another one, put in the same language.
    FormatArg(TableText text);

    std::string Text(TextSource texts = nullptr) const;

private:
    std::variant<std::string, std::int64_t, std::shared_ptr<const TableText>> value_;
};

struct TableText {
    StringId id;
    std::vector<FormatArg> args;
};

std::string Format(std::string_view format, std::span<const FormatArg> args, TextSource texts = nullptr);
std::string Format(std::string_view format, std::initializer_list<FormatArg> args);

// The text of the id from the source with its directives filled.
std::string FormatTable(const TableText& text, TextSource texts = nullptr);

}  // namespace rtl
