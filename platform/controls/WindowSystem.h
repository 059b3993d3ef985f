// What the windows of the program share, in one object: the window classes
// registered for the controls, the control whose window is being created,
// the control that holds the mouse capture, the control under the mouse,
// and window procedures bound to objects. The application object is the one
// window system of the process, and provides the services that controls
// need from it: showing an exception, hearing that a control goes away.
#pragma once

#include "Object.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <windows.h>

namespace platform {

class TControl;
class TWinControl;

// A window procedure that an object provides (a lambda that calls it).
using TBoundProcedure = std::function<LRESULT(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)>;

class TWindowSystem {
public:
    TWindowSystem(const TWindowSystem&) = delete;
    TWindowSystem& operator=(const TWindowSystem&) = delete;

    // The application's window system; nullptr while there is no application object.
    static TWindowSystem* Current();
    // The same, for what cannot work without one: fails with a clear error when there is none.
    static TWindowSystem& Required();

    // Override these functions as required.
    // Called inside a catch block by a window procedure or a message
    // handler: reports the exception being handled, which goes no further.
    virtual void HandleException(TObject* sender) = 0;
    // A control is going away. The base forgets it as the capture holder
    // and as the control under the mouse.
    virtual void ControlDestroying(TControl* control);

    // Not intended to be overridden.
    // Registers the window class name once: built on the system class
    // baseClass (its procedure replaced by procedure), or, with no base
    // class, a class of its own with the given style and the arrow cursor.
    // Returns the procedure that messages are passed on to: the base
    // class's, or DefWindowProcW.
    WNDPROC RegisterWindowClass(const std::wstring& name, const wchar_t* baseClass, UINT style, WNDPROC procedure);

    TWinControl* CreatingControl() const { return creatingControl_; }
    void SetCreatingControl(TWinControl* control) { creatingControl_ = control; }
    // The control that holds the mouse capture, windowless ones included.
    TControl* CaptureControl() const { return captureControl_; }
    void SetCaptureControl(TControl* control) { captureControl_ = control; }
    // The control under the mouse, as the idle-time tracking last saw it.
    TControl* MouseControl() const { return mouseControl_; }
    void SetMouseControl(TControl* control) { mouseControl_ = control; }

    // A window procedure entry point bound to procedure, with an address of
    // its own, so that two bound procedures can replace each other on one
    // window like any two subclasses. Released with ReleaseProcedure.
    WNDPROC BindProcedure(TBoundProcedure procedure);
    void ReleaseProcedure(WNDPROC entryPoint);

protected:
    TWindowSystem();
    virtual ~TWindowSystem();

private:
    static constexpr std::size_t boundProcedureCount = 256;
    template <std::size_t N>
    static LRESULT CALLBACK BoundEntryPoint(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    template <std::size_t... N>
    static constexpr std::array<WNDPROC, sizeof...(N)> MakeEntryPoints(std::index_sequence<N...>);
    static const std::array<WNDPROC, boundProcedureCount>& EntryPoints();

    std::map<std::wstring, WNDPROC> baseProcedures_;
    TWinControl* creatingControl_ = nullptr;
    TControl* captureControl_ = nullptr;
    TControl* mouseControl_ = nullptr;
    std::array<TBoundProcedure, boundProcedureCount> boundProcedures_;
};

}  // namespace platform
