// Text files of the ANSI code page (932 on the systems the program is made
// for) held as UTF-16 without losing a byte, so that a file loaded and saved
// unedited comes back byte for byte.
//
// A byte that is no character of the code page (an invalid lead byte, a lead
// byte without its second byte, a pair the code page does not define), the
// bytes of a character that would be saved as other bytes (code page 932
// holds some characters twice, as NEC and as IBM codes, and saves only one of
// them), and NUL (which no window text can hold) are each kept as the unit
// U+DC00 + byte: a lone low surrogate, which no decoded text contains and
// which windows show as a box. Saving turns these units back into their
// bytes, and refuses a character that the code page cannot hold rather than
// writing "?" or a look-alike in its place.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::wstring DecodeAnsiText(std::string_view bytes);
// Fails with rtl::EConvertError naming the line (CR LF, LF and CR end
// lines) and the first character that the code page cannot hold.
std::string EncodeAnsiText(std::wstring_view text);

}  // namespace platform
