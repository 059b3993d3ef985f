// The one exception family of the system. Every message is UTF-8 text,
// most of them taken from the string table.
#pragma once

#include "Format.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <variant>

namespace rtl {

// Where in its input a failure lies: a line and a column (in characters,
// both from 1) of a text, or the offset of a byte of a binary stream.
struct TextPlace {
    std::int32_t line;
    std::int32_t column;
};
struct BytePlace {
    std::int64_t offset;
};
using InputPlace = std::variant<std::monostate, TextPlace, BytePlace>;

class Exception : public std::exception {
public:
    // A message of its own, in no language but the one it is written in.
    explicit Exception(std::string message) : message_(std::move(message)) {}
    // A text of the string table with its arguments; the message is that
    // text as the table puts it (it may wrap the text, as with the line of a
    // parser error). The reason is the system's error behind the failure.
    Exception(TableText text, std::string message, std::error_code reason = {})
        : message_(std::move(message)), text_(std::move(text)), reason_(reason)
    {
    }

    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }
    // The table's text and arguments, for putting the failure in another
    // language; nothing for a message of its own.
    const std::optional<TableText>& Text() const noexcept { return text_; }
    std::error_code Reason() const noexcept { return reason_; }
    const InputPlace& Place() const noexcept { return place_; }
    void SetPlace(const InputPlace& place) { place_ = place; }

private:
    std::string message_;
    std::optional<TableText> text_;
    std::error_code reason_;
    InputPlace place_;
};

// Binary form streams: format and input/output.
class EFilerError : public Exception { using Exception::Exception; };
class EReadError : public EFilerError { using EFilerError::EFilerError; };
class EWriteError : public EFilerError { using EFilerError::EFilerError; };
class EInvalidImage : public EFilerError { using EFilerError::EFilerError; };

// Text form syntax; the message names the line, the place the line and
// the column.
class EParserError : public Exception { using Exception::Exception; };

// A picture whose data is not a valid image of its format.
class EInvalidGraphic : public Exception { using Exception::Exception; };

// A number text that does not convert.
class EConvertError : public Exception { using Exception::Exception; };

// Files that cannot be opened or created.
class EStreamError : public Exception { using Exception::Exception; };
class EFOpenError : public EStreamError { using EStreamError::EStreamError; };
class EFCreateError : public EStreamError { using EStreamError::EStreamError; };

}  // namespace rtl
