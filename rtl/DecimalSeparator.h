// The decimal separator that number formatting and parsing use.
//
// Each thread has its own setting, starting from the user's locale (on
// Windows) or ".", so that a conversion that sets it to "." for its duration
// never changes what another thread's numbers look like.
#pragma once

namespace rtl {

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// Sets the separator for its lifetime and restores the previous one on every
// way out of the scope.
class DecimalSeparatorGuard {
public:
    explicit DecimalSeparatorGuard(char separator = '.');
    ~DecimalSeparatorGuard();
    DecimalSeparatorGuard(const DecimalSeparatorGuard&) = delete;
    DecimalSeparatorGuard& operator=(const DecimalSeparatorGuard&) = delete;

private:
    char saved_;
};

}  // namespace rtl
