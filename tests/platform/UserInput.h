// Input as the user gives it, for the tests on shown windows: the form
// brought to the front, the cursor put on a point of a control, mouse
// buttons pressed and released, characters typed. Each goes through the
// system's input queue and is followed by the handling of the messages it
// causes (and the application's idle work).
#pragma once

#include "Application.h"
#include "Control.h"
#include "CustomForm.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>
#include <windows.h>

namespace userinput {

inline void ShowForm(platform::TCustomForm& form)
{
    form.Show();
    SetForegroundWindow(form.WindowHandle());
    platform::Application().ProcessMessages();
}

// The cursor at (x, y) of the control's client area.
inline void MoveTo(platform::TControl* control, int x, int y)
{
    const POINT p = control->ClientToScreen({x, y});
    SetCursorPos(p.x, p.y);
    platform::Application().ProcessMessages();
}

// Mouse button events where the cursor is (MOUSEEVENTF_LEFTDOWN, ...), in
// one go: two presses so sent make a double click.
inline void Mouse(std::initializer_list<DWORD> events)
{
    std::vector<INPUT> inputs(events.size());
    auto input = inputs.begin();
    for (DWORD event : events) {
        input->type = INPUT_MOUSE;
        input->mi.dwFlags = event;
        ++input;
    }
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    platform::Application().ProcessMessages();
}

inline void Mouse(DWORD event) { Mouse({event}); }

// Two quick presses of the left button where the cursor is.
inline void DoubleClick()
{
    Mouse({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
}

// A press and a release of the left button at (x, y) of the control. Clicks
// at one place follow each other fast enough to make double clicks.
inline void Click(platform::TControl* control, int x = 5, int y = 5)
{
    MoveTo(control, x, y);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    Mouse(MOUSEEVENTF_LEFTUP);
}

// Keys pressed in order and released in reverse, as the user would (Shift
// with Right: {VK_SHIFT, VK_RIGHT}), to the window that has the focus; their
// messages wait in the queue.
inline void SendKeys(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    const auto key = [&](WORD code, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    for (WORD code : keys)
        key(code, 0);
    for (auto it = std::rbegin(keys); it != std::rend(keys); ++it)
        key(*it, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The keys, and everything that waits in the queue handed out.
inline void Keys(std::initializer_list<WORD> keys)
{
    SendKeys(keys);
    platform::Application().ProcessMessages();
}

// A character typed on the keyboard, to the window that has the focus.
inline void Type(wchar_t character)
{
    INPUT inputs[2] = {};
    for (INPUT& input : inputs) {
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = character;
        input.ki.dwFlags = KEYEVENTF_UNICODE;
    }
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
    platform::Application().ProcessMessages();
}

// The clipboard holding text, as another program leaves it; owner is the
// window that opens it.
inline void SetClipboardText(HWND owner, const std::wstring& text)
{
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const std::size_t size = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(memory), text.c_str(), size);
    GlobalUnlock(memory);
    SetClipboardData(CF_UNICODETEXT, memory);
    CloseClipboard();
}

}  // namespace userinput
