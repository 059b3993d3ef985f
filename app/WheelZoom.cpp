/*
 * Gathers the wheel's turns while Ctrl is held into whole steps for OnZoom; other messages go on
 * to the base hook.
 */
#include "WheelZoom.h"

#include "Publisher.h"

#include <windows.h>

const platform::TClassInfo& TWheelZoom::StaticClass() { return platform::DefineClass<TWheelZoom>(); }

void TWheelZoom::HookMessage(platform::TMessage& message)
{
    if (message.Msg != WM_MOUSEWHEEL || (GET_KEYSTATE_WPARAM(message.WParam) & MK_CONTROL) == 0) {
        TControlHook::HookMessage(message);
        return;
    }
    // A fine wheel turns less than a notch at a time.
    turned_ += GET_WHEEL_DELTA_WPARAM(message.WParam);
    // With a notch of 120, three turns of 50 give one step and leave 30; downward turns leave a
    // negative rest.
    const int steps = turned_ / WHEEL_DELTA;
    turned_ %= WHEEL_DELTA;
    message.Result = 0;
    if (steps != 0 && OnZoom)
        OnZoom(this, steps);
}
