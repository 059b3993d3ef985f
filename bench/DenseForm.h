// The property-dense benchmark form: many small objects, each with a dozen
// short properties of every common kind.
#pragma once

#include <cstdint>

// Writes one such form whose text holds at least megabytes million bytes;
// returns the exit code.
int WriteDenseForm(const char* path, std::uint64_t megabytes);
