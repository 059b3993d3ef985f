// The JSON of a bare binary form stream, made in memory: for the JSON tests
// and the fuzz targets that go through JSON.
#pragma once

#include "formjson/FormJson.h"
#include "rtl/BufferedWriter.h"
#include "rtl/MemoryStream.h"

#include <string>
#include <string_view>

inline std::string JsonOf(std::string_view stream, const formjson::TJsonSettings& settings)
{
    rtl::TMemoryStream input(stream);
    rtl::TMemoryStream output;
    rtl::TBufferedWriter writer(output, 4096);
    formjson::BinaryFormToJson(input, writer, settings);
    writer.Flush();
    return output.ToString();
}
