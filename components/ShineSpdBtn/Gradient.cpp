/*
 * Mixes two colours into a table of pixels, each channel worked out on its own in integers.
 */
#include "Gradient.h"

namespace components {

std::array<TPixel, gradientEntries> GradientStrip(TPixel start, TPixel end)
{
    std::array<TPixel, gradientEntries> strip{};
    // Multiplies before dividing: from 200 to 100, entry 128 is 200 - 12800 / 255 = 150.
    const auto step = [](int from, int to, int i) { return from + (to - from) * i / (gradientEntries - 1); };
    for (int i = 0; i < gradientEntries; ++i)
        strip[static_cast<std::size_t>(i)] = MakePixel(step(RedOf(start), RedOf(end), i),
                                                       step(GreenOf(start), GreenOf(end), i),
                                                       step(BlueOf(start), BlueOf(end), i));
    return strip;
}

}  // namespace components
