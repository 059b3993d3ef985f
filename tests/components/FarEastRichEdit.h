// A rich edit control that answers the Far-East requests (composition
// colours, word-wrap flags, punctuation sets) as the Japanese version of the
// control does, which Wine's control refuses: a window class of the test's
// own, built on the system's rich edit class, whose window procedure records
// the requests it gets and answers the Far-East ones from a state of its
// own. TFarEast<C> is the control C on a window of that class, from its
// first message on.
#pragma once

#include "WinControl.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <windows.h>
#include <richedit.h>

namespace fareast {

// The sets the control reports for level 1 and level 2, by kind (following,
// leading, overflow, delimiter): bytes of code page 932.
inline const std::array<std::string, 4> level1Sets = {"\x81\x41\x81\x42", "\x81\x75", "\x81\x42", " "};
inline const std::array<std::string, 4> level2Sets = {"\x81\x41\x81\x42\x81\x5B", "\x81\x75\x81\x69", "\x81\x41",
                                                     " ,"};

struct TState {
    // Every request of interest, in order, as text ("EM_SETWORDWRAPMODE 0x0F0").
    std::vector<std::string> requests;
    unsigned flags = 0;
    std::array<std::string, 4> custom;
    std::array<COMPCOLOR, 4> colors{};
    // A custom set that the control refuses.
    std::string refused = "refused";
};

// The one control's state: the tests use one such control at a time.
inline TState& State()
{
    static TState state;
    return state;
}

// The requests whose text begins with one of the names, in order.
inline std::vector<std::string> Requests(std::initializer_list<const char*> names)
{
    std::vector<std::string> chosen;
    for (const std::string& request : State().requests)
        for (const char* name : names)
            if (request.rfind(name, 0) == 0)
                chosen.push_back(request);
    return chosen;
}

// The Far-East requests, and what the option objects start in the control.
inline std::vector<std::string> FarEastRequests()
{
    return Requests({"EM_SETIMECOLOR", "EM_GETIMECOLOR", "EM_SETPUNCTUATION", "EM_GETPUNCTUATION",
                     "EM_SETWORDWRAPMODE", "EM_GETWORDWRAPMODE", "EM_SETOPTIONS"});
}

inline std::string Hex(unsigned value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%03X", value);
    return text;
}

inline std::string ColorsText(const COMPCOLOR* records)
{
    std::string text = "EM_SETIMECOLOR";
    for (int i = 0; i < 4; ++i) {
        char record[40];
        std::snprintf(record, sizeof record, " %06lX/%06lX/%lX", records[i].crText, records[i].crBackground,
                      records[i].dwEffects);
        text += record;
    }
    return text;
}

inline const std::string& SetOf(unsigned flags, int kind)
{
    const auto index = static_cast<std::size_t>(kind - 1);
    if ((flags & WBF_LEVEL1) != 0)
        return level1Sets[index];
    if ((flags & WBF_LEVEL2) != 0)
        return level2Sets[index];
    return State().custom[index];
}

// Records the request and answers it when it is a Far-East one (answered is
// then true).
inline LRESULT FarEastRequest(UINT msg, WPARAM wParam, LPARAM lParam, bool& answered)
{
    TState& state = State();
    answered = true;
    switch (msg) {
    case EM_SETWORDWRAPMODE: {
        state.requests.push_back("EM_SETWORDWRAPMODE " + Hex(static_cast<unsigned>(wParam)));
        const unsigned previous = state.flags;
        state.flags = static_cast<unsigned>(wParam);
        return previous;
    }
    case EM_GETWORDWRAPMODE:
        state.requests.push_back("EM_GETWORDWRAPMODE");
        return state.flags;
    case EM_SETPUNCTUATION: {
        const auto* record = reinterpret_cast<const PUNCTUATION*>(lParam);
        const std::string text(record->szPunctuation, strnlen(record->szPunctuation, record->iSize));
        state.requests.push_back("EM_SETPUNCTUATION " + std::to_string(wParam) + " '" + text + "' " +
                                 std::to_string(record->iSize));
        if (text == state.refused)
            return 0;
        state.custom[wParam - 1] = text;
        return 1;
    }
    case EM_GETPUNCTUATION: {
        const auto* record = reinterpret_cast<const PUNCTUATION*>(lParam);
        state.requests.push_back("EM_GETPUNCTUATION " + std::to_string(wParam) + " " + std::to_string(record->iSize));
        const std::string& set = SetOf(state.flags, static_cast<int>(wParam));
        std::memcpy(record->szPunctuation, set.c_str(), set.size() + 1);
        return 1;
    }
    case EM_SETIMECOLOR:
        std::memcpy(state.colors.data(), reinterpret_cast<const void*>(lParam), sizeof state.colors);
        state.requests.push_back(ColorsText(state.colors.data()));
        return 1;
    case EM_GETIMECOLOR:
        state.requests.push_back("EM_GETIMECOLOR");
        std::memcpy(reinterpret_cast<void*>(lParam), state.colors.data(), sizeof state.colors);
        return 1;
    default:
        answered = false;
        return 0;
    }
}

// Records the control's own requests that the tests look at; they go on to the control.
inline void RecordRequest(UINT msg, WPARAM wParam, LPARAM lParam)
{
    std::vector<std::string>& requests = State().requests;
    char text[96];
    switch (msg) {
    case EM_SETOPTIONS:
        std::snprintf(text, sizeof text, "EM_SETOPTIONS %u 0x%08lX", static_cast<unsigned>(wParam),
                      static_cast<unsigned long>(lParam));
        break;
    case EM_SETRECT: {
        const RECT& r = *reinterpret_cast<const RECT*>(lParam);
        std::snprintf(text, sizeof text, "EM_SETRECT %ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
        break;
    }
    case EM_GETRECT:
        std::snprintf(text, sizeof text, "EM_GETRECT");
        break;
    case EM_SETCHARFORMAT: {
        const auto& format = *reinterpret_cast<const CHARFORMATA*>(lParam);
        std::snprintf(text, sizeof text, "EM_SETCHARFORMAT %u %u 0x%08lX %ld", static_cast<unsigned>(wParam),
                      format.cbSize, format.dwMask, format.yHeight);
        break;
    }
    case WM_PAINT:
        std::snprintf(text, sizeof text, "WM_PAINT");
        break;
    default:
        return;
    }
    requests.push_back(text);
}

inline WNDPROC& RichEditProcedure()
{
    static WNDPROC procedure = nullptr;
    return procedure;
}

inline LRESULT CALLBACK FarEastProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam)
{
    bool answered = false;
    const LRESULT result = FarEastRequest(msg, wParam, lParam, answered);
    if (answered)
        return result;
    RecordRequest(msg, wParam, lParam);
    return CallWindowProcW(RichEditProcedure(), window, msg, wParam, lParam);
}

// The class, registered on first use (the rich edit library is loaded by then).
inline const wchar_t* FarEastClass()
{
    static const wchar_t name[] = L"Tolvex.Test.FarEastRichEdit";
    if (RichEditProcedure() == nullptr) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        GetClassInfoExW(nullptr, RICHEDIT_CLASSW, &wc);
        RichEditProcedure() = wc.lpfnWndProc;
        wc.lpfnWndProc = FarEastProc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = name;
        RegisterClassExW(&wc);
    }
    return name;
}

template <typename C>
class TFarEast : public C {
public:
    using C::C;

protected:
    void CreateParams(typename C::TCreateParams& params) override
    {
        C::CreateParams(params);
        params.baseClass = FarEastClass();
        params.windowClass = L"Tolvex.Test.FarEast." + params.windowClass;
    }
};

}  // namespace fareast
