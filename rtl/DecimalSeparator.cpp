/*
 * Keeps one separator for each thread, which the getter, the setter and the guard reach through
 * the reference that Current returns.
 */
#include "DecimalSeparator.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace rtl {
namespace {

char LocaleSeparator()
{
#ifdef _WIN32
    wchar_t text[4] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 4) > 0 && text[0] > 0 && text[0] < 128)
        return static_cast<char>(text[0]);
#endif
    return '.';
}

char& Current()
{
    // The locale is read at a thread's first use, so later locale changes do not alter it.
    thread_local char separator = LocaleSeparator();
    return separator;
}

}  // namespace

char DecimalSeparator()
{
    return Current();
}

void SetDecimalSeparator(char separator)
{
    Current() = separator;
}

DecimalSeparatorGuard::DecimalSeparatorGuard(char separator)
    : saved_(Current())
{
    Current() = separator;
}

DecimalSeparatorGuard::~DecimalSeparatorGuard()
{
    Current() = saved_;
}

}  // namespace rtl
