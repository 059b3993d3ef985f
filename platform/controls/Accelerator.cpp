/*
 * Finds the marked character of a caption and compares it with a typed one.
 */
#include "Accelerator.h"

namespace platform {

bool IsAccel(WPARAM character, std::wstring_view caption)
{
    // In "A&&B&C" the pair at 1 is skipped and the search from 3 finds C's mark.
    std::size_t i = caption.find(L'&');
    while (i != std::wstring_view::npos && i + 1 < caption.size() && caption[i + 1] == L'&')
        i = caption.find(L'&', i + 2);
    if (i == std::wstring_view::npos || i + 1 >= caption.size())
        return false;
    const auto typed = static_cast<wchar_t>(character);
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, &typed, 1, &caption[i + 1], 1) == CSTR_EQUAL;
}

}  // namespace platform
