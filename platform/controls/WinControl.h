// Controls with a window of their own: the window is created on demand from
// the control's window parameters, destroyed and re-created with the
// control's state kept, and its messages reach the control's handler through
// one window procedure that lets no exception out. A windowed control is the
// parent of other controls: it lays out the aligned ones, paints the
// windowless ones and feeds them its mouse input.
#pragma once

#include "Control.h"
#include "GdiObject.h"

#include <string>
#include <vector>

namespace platform {

class TWinControl : public TControl {
    PLATFORM_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    // The window, created now if it does not exist yet (with the parent's first).
    HWND Handle();
    bool HandleAllocated() const { return handle_ != nullptr; }
    // The window or nullptr, never creating one.
    HWND WindowHandle() const { return handle_; }
    // Destroys the window, keeping what it held; the next Handle() makes a new one.
    void DestroyHandle();
    // Destroys the window and creates a new one at once when there was one,
    // in the old one's place among its siblings and with the focus it had.
    void RecreateWnd();
    // The control whose window this is; nullptr for foreign windows, those
    // of another program built on this library included.
    static TWinControl* FindControl(HWND window);
    // The innermost control at a point of the screen, windowless and
    // disabled ones included; nullptr where no control's window is.
    static TControl* FindControlAt(POINT screenPoint);

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_[static_cast<std::size_t>(index)]; }
    // Hands the message to every child control in turn.
    void Broadcast(TMessage& message);
    // The visible child under a point of the client area, the topmost:
    // windowed children lie above the windowless ones.
    TControl* ControlAtPos(POINT point, bool allowDisabled) const;

    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int tabOrder);
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    void SetFocus();
    bool Focused() const;

    bool Showing() const override;
    void Loaded() override;
    // The child controls, in their order.
    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override;
    void BeforeDestruction() override;
    void SetBounds(int left, int top, int width, int height) override;
    RECT ClientRect() override;
    void Invalidate() override;
    // Lays out the aligned children in the client area.
    void AlignControls();
    void Update() override;
    // What the window shows now (the user may have typed into it).
    std::wstring Caption() const override;

protected:
    struct TCreateParams {
        std::wstring caption;
        DWORD style = 0;
        DWORD exStyle = 0;
        int x = 0, y = 0, width = 0, height = 0;
        HWND parent = nullptr;
        HMENU menu = nullptr;
        // A system window class that the control's class is built on, or
        // nullptr for a window painted by the control itself.
        const wchar_t* baseClass = nullptr;
        UINT classStyle = CS_DBLCLKS;
        std::wstring windowClass;
    };

    // Override these functions as required.
    virtual void CreateParams(TCreateParams& params);
    // The window exists: hand it the settings it does not get from the parameters.
    virtual void WindowCreated();
    // The window is going away, on every path (DestroyHandle, re-creation,
    // the parent's window going, the control freed, DestroyWindow from
    // anywhere), once per window and while it still exists: keep what only
    // it holds, release what belongs to it (device contexts, GDI objects).
    virtual void WindowDestroying();
    // Windows of the control's own class: background and content.
    virtual void PaintWindow(HDC dc);
    // The part of the client area that aligned children may fill.
    virtual RECT AlignRect();
    void WndProc(TMessage& message) override;
    void DefaultHandler(TMessage& message) override;
    void TextChanged() override;

    // Whether the control hands its font to its window (WM_SETFONT).
    bool useWindowFont_ = true;

private:
    friend class TControl;
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void CreateHandle();
    void CreateWindowFrom(TCreateParams& params);
    void WindowGoing();
    void PaintControls(HDC dc, const RECT& area);
    bool RouteMouse(TMessage& message);
    bool SetCursorShape(TMessage& message);
    bool Reflect(TMessage& message, HWND child);
    void BoundsFromWindow();
    HBRUSH ColorBrush();

    static LRESULT CALLBACK InitialWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK StdWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

    HWND handle_ = nullptr;
    WNDPROC defWndProc_ = nullptr;
    bool ownClass_ = false;
    std::vector<TControl*> controls_;
    int tabOrder_ = -1;
    bool tabStop_ = false;
    bool aligning_ = false;
    bool settingBounds_ = false;
    TBrushHandle brush_;
    TColor brushColor_ = 0;
};

}  // namespace platform
