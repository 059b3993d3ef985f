// The message record that message handlers receive, and the numbers of the
// class library's own notifications, which share the window message space.
#pragma once

#include <windows.h>

namespace platform {

struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

// Notifications the class library sends to controls. The numbers are part of
// the interface: components handle them by number.
enum TNotificationNumber : UINT {
    nfDialogChar = 0xB006,       // a dialog character; WParam: the character code
    nfEnabledChanged = 0xB00C,
    nfColorChanged = 0xB00D,
    nfFontChanged = 0xB00E,
    nfVisibleChanged = 0xB010,
    nfTextChanged = 0xB012,
    nfMouseEnter = 0xB013,
    nfMouseLeave = 0xB014,
    nfButtonPressed = 0xB018,    // WParam: group index; LParam: the sender, a speed button (TSpeedButton::GroupSender)
    nfSysColorChange = 0xB024,
    // WM_NOTIFY, WM_COMMAND and WM_CTLCOLOR... sent to a parent are handed to
    // the child they concern with this offset added (WM_NOTIFY becomes 0xBC4E).
    nfReflectBase = 0xBC00,
};

constexpr UINT nfReflectedNotify = nfReflectBase + WM_NOTIFY;
constexpr UINT nfReflectedCommand = nfReflectBase + WM_COMMAND;

// The mouse messages of the client area that controls handle: moves, and
// presses, releases and double clicks of the three buttons.
constexpr bool IsMouseMessage(UINT msg) { return msg >= WM_MOUSEMOVE && msg <= WM_MBUTTONDBLCLK; }

// The numbers of the class library's notifications, reflected ones included.
constexpr UINT nfFirst = 0xB000;
constexpr UINT nfLast = 0xBFFF;

}  // namespace platform
