// Pens, brushes and fonts: a description of a GDI object, the object made
// from it when it is first needed and made again when the description (or
// the system colour it names) has changed, and a change notification.
#pragma once

#include "GdiObject.h"
#include "Persistent.h"

#include <cstring>
#include <functional>

namespace platform {

class TCanvas;

class TGraphicsObject : public TPersistent {
    PLATFORM_CLASS(TGraphicsObject, TPersistent)
public:
    // Installed by the owner; called after every change of a setting.
    TNotifyEvent OnChange;

protected:
    TGraphicsObject() = default;

    void Changed()
    {
        if (OnChange)
            OnChange(this);
    }

    // The GDI object of the description wanted (LOGPEN, LOGBRUSH, LOGFONTW,
    // value-initialised): the one made before when it was made from the same
    // description, else a new one. The canvas that has the old one selected
    // puts it out of its DC before it is deleted. make is the GDI function
    // that makes it from the description.
    template <typename Handle, typename Description>
    Handle MadeHandle(TGdiObject<Handle>& handle, Description& madeFrom, const Description& wanted,
                      Handle(WINAPI* make)(const Description*), const char* makeName)
    {
        if (handle && std::memcmp(&madeFrom, &wanted, sizeof wanted) == 0)
            return handle.Get();
        if (handle && letGo_)
            letGo_();
        handle.Reset(make(&wanted));
        if (!handle)
            RaiseLastOSError(makeName);
        madeFrom = wanted;
        return handle.Get();
    }

private:
    friend class TCanvas;
    // Set by the canvas that owns the object and selects it.
    std::function<void()> letGo_;
};

}  // namespace platform
