# cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=Function -P EmbedText.cmake
# Writes a C++ source whose function returns the bytes of INPUT unchanged.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "((('\\\\x[0-9a-f][0-9a-f]',)){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}
"// Generated from ${INPUT}; do not edit.
#include <string_view>

namespace {
const char bytes[] = {
    ${bytes}
};
}  // namespace

std::string_view ${NAME}() { return {bytes, sizeof bytes}; }
")
