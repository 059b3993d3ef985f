/*
 * Shrinks a rectangle by its four edges; sizes stop at 0, but the corner still moves by the full
 * left and top.
 */
#include "Geometry.h"

#include <algorithm>

namespace formpicture {

TRect TRect::Inset(int left, int top, int right, int bottom) const
{
    const int w = std::max(0, width - left - right);
    const int h = std::max(0, height - top - bottom);
    return {x + left, y + top, w, h};
}

}  // namespace formpicture
