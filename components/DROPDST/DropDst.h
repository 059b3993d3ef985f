// TDropDst: a control hook that registers the hooked window for files
// dropped from the shell and hands the dropped names, with the drop point,
// to its OnFileDrop handler.
#pragma once

#include "CTLHOOK/ControlHook.h"

namespace components {

class TDropDst : public TControlHook {
    PLATFORM_CLASS(TDropDst, TControlHook)
public:
    explicit TDropDst(platform::TComponent* owner);

    bool AcceptDrop() const { return acceptDrop_; }
    // Registers or unregisters the hooked window, only when the value changes.
    void SetAcceptDrop(bool acceptDrop);

    void Loaded() override;

    TFileDropEvent OnFileDrop;

protected:
    void HookNotify(int code) override;
    void HookMessage(platform::TMessage& message) override;

private:
    void RegisterDrop();
    void DeliverDrop(HDROP drop);

    bool acceptDrop_ = true;
};

}  // namespace components
