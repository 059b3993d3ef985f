// The one exception family of the system. Every message is UTF-8 text,
// most of them taken from the string table.
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace rtl {

class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const noexcept { return message_; }

private:
    std::string message_;
};

// Binary form streams: format and input/output.
class EFilerError : public Exception { using Exception::Exception; };
class EReadError : public EFilerError { using EFilerError::EFilerError; };
class EWriteError : public EFilerError { using EFilerError::EFilerError; };
class EInvalidImage : public EFilerError { using EFilerError::EFilerError; };

// Text form syntax; the message names the line.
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
