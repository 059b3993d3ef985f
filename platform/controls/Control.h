// Controls: everything with a place in a parent window. Bounds, alignment,
// visibility, enabling, caption, hint, font and colour (each optionally
// taken from the parent), control style, mouse input with capture, and the
// one message handler through which every message and notification passes.
#pragma once

#include "Color.h"
#include "Component.h"
#include "Cursors.h"
#include "Font.h"
#include "Messages.h"

#include <functional>
#include <string>
#include <windows.h>

namespace platform {

class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

enum TControlStyleFlag : unsigned {
    csAcceptsControls = 0x01,  // may be the parent of other controls
    csCaptureMouse = 0x02,     // takes the mouse capture while a button is held on it
    csClickEvents = 0x04,      // a press and release on it is a click, a double click a double click
    csOpaque = 0x08,           // paints its whole area
    csSetCaption = 0x10,       // its name becomes its caption when a designer names it
    csDoubleClicks = 0x20,     // a second press is reported as a double click
};
using TControlStyle = unsigned;

enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateFlag : unsigned {
    ssShift = 0x01, ssAlt = 0x02, ssCtrl = 0x04, ssLeft = 0x08, ssRight = 0x10, ssMiddle = 0x20, ssDouble = 0x40,
};
using TShiftState = unsigned;

using TMouseEvent = std::function<void(TObject* sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState shift, int x, int y)>;

// The shift state of the keyboard and mouse buttons right now.
TShiftState CurrentShiftState();

class TControl : public TComponent {
    PLATFORM_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    void SetParentComponent(TComponent* parent) override;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int left) { SetBounds(left, top_, width_, height_); }
    void SetTop(int top) { SetBounds(left_, top, width_, height_); }
    void SetWidth(int width) { SetBounds(left_, top_, width, height_); }
    void SetHeight(int height) { SetBounds(left_, top_, width_, height); }
    virtual void SetBounds(int left, int top, int width, int height);
    RECT BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    virtual RECT ClientRect();
    int ClientWidth() { const RECT r = ClientRect(); return r.right - r.left; }
    int ClientHeight() { const RECT r = ClientRect(); return r.bottom - r.top; }
    virtual void SetClientSize(int width, int height);
    void SetClientWidth(int width) { SetClientSize(width, ClientHeight()); }
    void SetClientHeight(int height) { SetClientSize(ClientWidth(), height); }
    POINT ClientToScreen(POINT point);
    POINT ScreenToClient(POINT point);

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Whether the user can see the control: it and every parent up to the
    // top-level window are visible, and that window is shown.
    virtual bool Showing() const;
    // The mouse cursor over the control; crDefault leaves it to the window.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);

    virtual std::wstring Caption() const { return text_; }
    void SetCaption(const std::wstring& text);
    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& hint) { hint_ = hint; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool showHint);
    bool ParentShowHint() const { return parentShowHint_; }
    void SetParentShowHint(bool parentShowHint);

    TFont* Font() { return &font_; }
    // Copies the given font into the control's own; an empty reference is ignored.
    void SetFont(TFont* font);
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool parentColor);

    TControlStyle ControlStyle() const { return controlStyle_; }
    void SetControlStyle(TControlStyle style) { controlStyle_ = style; }

    // Sends a message straight to the control's message handler.
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    // Every message of the control passes here.
    void WindowProc(TMessage& message) { WndProc(message); }

    // Asks for a repaint at the next paint cycle.
    virtual void Invalidate();
    // Paints what is invalid now.
    virtual void Update();
    // Invalidates and paints before returning.
    void Repaint();

    bool MouseCapture() const;
    void SetMouseCapture(bool capture);
    // The control that holds the mouse capture, windowless ones included.
    static TControl* CaptureControl();

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

protected:
    // Override these functions as required.
    // The one message handler of the class: a switch on the message number
    // whose default hands the message to the base class.
    virtual void WndProc(TMessage& message);
    // What happens to a message that no handler took.
    virtual void DefaultHandler(TMessage& message);
    virtual void Click();
    virtual void DblClick();
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    // The caption changed; windowed controls hand it to their window.
    virtual void TextChanged();
    // The parent realigns when an aligned child changes.
    void RequestAlign();

    std::wstring text_;

private:
    friend class TWinControl;
    void AdoptParentFont();
    void AdoptParentColor();
    void AdoptParentShowHint();
    // The control's window, when it is a windowed control that has one.
    HWND OwnWindow() const;
    void HandleMouse(TMessage& message);
    void HandlePress(TMouseButton button, TShiftState shift, int x, int y, bool secondPress);
    void HandleRelease(TMouseButton button, TShiftState shift, int x, int y);

    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    TCursor cursor_ = crDefault;
    std::wstring hint_;
    bool showHint_ = false;
    bool parentShowHint_ = true;
    TFont font_;
    bool parentFont_ = true;
    bool adopting_ = false;
    TColor color_ = clWindow;
    bool parentColor_ = false;
    TControlStyle controlStyle_ = csCaptureMouse | csClickEvents | csSetCaption | csDoubleClicks;
    bool pressed_ = false;
};

}  // namespace platform
