/*
 * Keeps the process-wide pointer to the window system, registers window classes by name and lends
 * out plain window procedure addresses that forward to std::function objects. Constructing the
 * object makes it current, and the static entry points find their slot through that pointer. A
 * slot and its entry point share one index, so binding, calling and releasing must agree on it.
 */
#include "WindowSystem.h"

#include "OSError.h"
#include "rtl/Exception.h"

namespace platform {

namespace {

TWindowSystem* current = nullptr;

}  // namespace

TWindowSystem::TWindowSystem() { current = this; }

TWindowSystem::~TWindowSystem()
{
    // A newer object may have become current in the meantime, and it stays so.
    if (current == this)
        current = nullptr;
}

TWindowSystem* TWindowSystem::Current() { return current; }

TWindowSystem& TWindowSystem::Required()
{
    if (current == nullptr)
        throw rtl::Exception("windows need the application object, and there is none");
    return *current;
}

void TWindowSystem::ControlDestroying(TControl* control)
{
    if (captureControl_ == control)
        captureControl_ = nullptr;
    if (mouseControl_ == control)
        mouseControl_ = nullptr;
}

WNDPROC TWindowSystem::RegisterWindowClass(const std::wstring& name, const wchar_t* baseClass, UINT style,
                                           WNDPROC procedure)
{
    // A known name returns its stored procedure at once; baseClass, style and procedure are then
    // ignored.
    if (const auto it = baseProcedures_.find(name); it != baseProcedures_.end())
        return it->second;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    WNDPROC base = DefWindowProcW;
    if (baseClass != nullptr) {
        // System classes are looked up first, then those this module registered.
        if (!GetClassInfoExW(nullptr, baseClass, &wc) && !GetClassInfoExW(instance, baseClass, &wc))
            RaiseLastOSError("GetClassInfoExW", baseClass);
        wc.cbSize = sizeof wc;
        base = wc.lpfnWndProc;
    } else {
        wc.style = style;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    }
    // Only procedure, owner and name change; the rest of a copied class stays as the base
    // procedure expects it.
    wc.lpfnWndProc = procedure;
    wc.hInstance = instance;
    wc.lpszClassName = name.c_str();
    if (RegisterClassExW(&wc) == 0)
        RaiseLastOSError("RegisterClassExW", name);
    baseProcedures_[name] = base;
    return base;
}

template <std::size_t N>
LRESULT CALLBACK TWindowSystem::BoundEntryPoint(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Messages still arriving after the release of a slot get the default handling.
    if (current == nullptr || !current->boundProcedures_[N])
        return DefWindowProcW(window, msg, wParam, lParam);
    // A copy: the procedure may release its own entry point while it runs.
    const TBoundProcedure procedure = current->boundProcedures_[N];
    return procedure(window, msg, wParam, lParam);
}

template <std::size_t... N>
constexpr std::array<WNDPROC, sizeof...(N)> TWindowSystem::MakeEntryPoints(std::index_sequence<N...>)
{
    return {&BoundEntryPoint<N>...};
}

const std::array<WNDPROC, TWindowSystem::boundProcedureCount>& TWindowSystem::EntryPoints()
{
    static constexpr std::array<WNDPROC, boundProcedureCount> entryPoints =
        MakeEntryPoints(std::make_index_sequence<boundProcedureCount>());
    return entryPoints;
}

WNDPROC TWindowSystem::BindProcedure(TBoundProcedure procedure)
{
    // The first empty slot is taken, so procedure must not be empty, or its slot would still count
    // as free.
    for (std::size_t i = 0; i < boundProcedureCount; ++i)
        if (!boundProcedures_[i]) {
            boundProcedures_[i] = std::move(procedure);
            return EntryPoints()[i];
        }
    throw rtl::Exception("too many bound window procedures at once");
}

void TWindowSystem::ReleaseProcedure(WNDPROC entryPoint)
{
    for (std::size_t i = 0; i < boundProcedureCount; ++i)
        if (EntryPoints()[i] == entryPoint)
            boundProcedures_[i] = nullptr;
}

}  // namespace platform
