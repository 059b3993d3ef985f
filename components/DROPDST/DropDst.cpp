/*
 * Adds shell file drops to the control hook. RegisterDrop tells the shell whether the hooked
 * window takes files, and is repeated after loading, after each hook notification and when
 * AcceptDrop changes, because the registration belongs to a window and not to the control. A
 * WM_DROPFILES that arrives through the hook is turned into a list of names and a point for
 * OnFileDrop.
 */
#include "DropDst.h"

#include "Application.h"
#include "ChangeProperty.h"
#include "Publisher.h"

#include <shellapi.h>
#include <string>

namespace components {

using namespace platform;

namespace {

const TIdent targetIdents[] = {{"htControl", htControl}, {"htForm", htForm}};

}  // namespace

const TClassInfo& TDropDst::StaticClass()
{
    return DefineClass<TDropDst>([](TPublisher<TDropDst>& p) {
        p.Enum("Target", &TDropDst::Target, &TDropDst::SetTarget, targetIdents).Default(htControl)
            .Boolean("AcceptDrop", &TDropDst::AcceptDrop, &TDropDst::SetAcceptDrop).Default(true)
            .Event("OnFileDrop", &TDropDst::OnFileDrop);
    });
}

TDropDst::TDropDst(TComponent* owner) : TControlHook(owner) {}

void TDropDst::SetAcceptDrop(bool acceptDrop)
{
    if (ChangeProperty(acceptDrop_, acceptDrop))
        RegisterDrop();
}

void TDropDst::Loaded()
{
    // The base attaches the hook first; before that there may be no hooked window to register.
    TControlHook::Loaded();
    RegisterDrop();
}

void TDropDst::HookNotify(int code)
{
    TControlHook::HookNotify(code);
    RegisterDrop();
}

void TDropDst::HookMessage(TMessage& message)
{
    // Everything but a drop goes on to the replaced procedure. A drop ends here, because its
    // handle is released below and must not be used again.
    if (message.Msg != WM_DROPFILES) {
        TControlHook::HookMessage(message);
        return;
    }
    const auto drop = reinterpret_cast<HDROP>(message.WParam);
    try {
        DeliverDrop(drop);
    } catch (...) {
        // Caught here and not left to Dispatch, so that DragFinish still frees the drop's memory
        // when the handler throws.
        Application().HandleException(this);
    }
    DragFinish(drop);
    message.Result = 0;
}

void TDropDst::RegisterDrop()
{
    if (HookedWindow() != nullptr)
        DragAcceptFiles(HookedWindow(), acceptDrop_);
}

void TDropDst::DeliverDrop(HDROP drop)
{
    if (!OnFileDrop)
        return;
    TStringList files;
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        // Each name whole and exact: the wide query, sized to the name.
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        // The reported length leaves out the terminating null, which the query still writes. A
        // name of 8 characters gets a buffer of 9, and the resize to the returned 8 drops the null
        // again.
        std::wstring name(length + 1, L'\0');
        name.resize(DragQueryFileW(drop, i, name.data(), length + 1));
        files.Add(name);
    }
    POINT point{};
    DragQueryPoint(drop, &point);
    // The list lives only for this call; a handler that needs the names later has to copy them.
    OnFileDrop(this, &files, point.x, point.y);
}

}  // namespace components
