// The tool button's gradient face: a strip of 256 entries from the start
// colour to the end colour, which the painter stretches over the face.
#pragma once

#include "PixelRows.h"

#include <array>

namespace components {

constexpr int gradientEntries = 256;

// Entry i holds, in each channel, start + (end - start) * i / 255, the
// division truncated toward zero (so while a channel falls, entries round
// toward the start). Entry 0 is start, entry 255 end; the top byte is 0.
std::array<TPixel, gradientEntries> GradientStrip(TPixel start, TPixel end);

}  // namespace components
