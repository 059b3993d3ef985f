/*
 * Carries a form's bounds to and from one settings section. Both ways work with the left and top
 * edges plus a size, and both do nothing when there is no usable place.
 */
#include "WindowPlace.h"

#include <windows.h>

void ReadWindowPlace(const TSettings& settings, const std::wstring& section, platform::TCustomForm& form,
                     int leastWidth, int leastHeight)
{
    const int width = settings.Integer(section, L"Width", 0, leastWidth, 100000);
    const int height = settings.Integer(section, L"Height", 0, leastHeight, 100000);
    const RECT place{settings.Integer(section, L"Left", 0, -100000, 100000),
                     settings.Integer(section, L"Top", 0, -100000, 100000), 0, 0};
    const RECT bounds{place.left, place.top, place.left + width, place.top + height};
    // A place off every screen of this machine is no place for the window.
    if (width > 0 && height > 0 && MonitorFromRect(&bounds, MONITOR_DEFAULTTONULL) != nullptr) {
        form.SetPosition(platform::poDesigned);
        form.SetBounds(bounds.left, bounds.top, width, height);
    }
}

void WriteWindowPlace(TSettings& settings, const std::wstring& section, const platform::TCustomForm& form)
{
    RECT r = form.BoundsRect();
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    if (form.HandleAllocated()) {
        // The normal position is the restored one, so closing a maximised window doesn't store the
        // maximised size. On failure the earlier settings stay.
        if (!GetWindowPlacement(form.WindowHandle(), &placement))
            return;
        r = placement.rcNormalPosition;
    } else if (form.Position() != platform::poDesigned) {
        return;
    }
    settings.SetInteger(section, L"Left", r.left);
    settings.SetInteger(section, L"Top", r.top);
    settings.SetInteger(section, L"Width", r.right - r.left);
    settings.SetInteger(section, L"Height", r.bottom - r.top);
}
