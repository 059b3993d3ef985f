// The message of the exception an action raises, for tests that pin the
// exact text of a failure.
#pragma once

#include <functional>
#include <string>

namespace errormessage {

template <typename Exception>
std::string MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return "(no exception)";
}

}  // namespace errormessage
