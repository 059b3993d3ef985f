// Ctrl with the mouse wheel over a control: each notch up or down is told as
// a step, and the control itself never sees it (the rich edit control would
// zoom its text on its own).
#pragma once

#include "CTLHOOK/ControlHook.h"

#include <functional>

using TZoomEvent = std::function<void(platform::TObject* sender, int steps)>;

class TWheelZoom : public components::TControlHook {
    PLATFORM_CLASS(TWheelZoom, components::TControlHook)
public:
    explicit TWheelZoom(platform::TComponent* owner) : TControlHook(owner) {}

    // Steps up (away from the user) are positive.
    TZoomEvent OnZoom;

protected:
    void HookMessage(platform::TMessage& message) override;

private:
    // The wheel's turn not yet told, in its own units.
    int turned_ = 0;
};
