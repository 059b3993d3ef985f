// What the targets that go through JSON share: a binary form stream's JSON
// (the tests' own), a tree's binary form, and the abort that names a broken
// promise.
#pragma once

#include "FuzzInput.h"

#include "formconv/FormTree.h"
#include "formjson/FormJson.h"
#include "tests/formjson/StreamJson.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

inline std::string BinaryOf(const formconv::TFormObject& root)
{
    rtl::TMemoryStream output;
    rtl::TBufferedWriter writer(output, 4096);
    formconv::TreeToBinaryForm(root, writer);
    writer.Flush();
    return output.ToString();
}

[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}
