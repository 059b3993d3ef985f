#include "Clipboard.h"

#include <cwchar>

namespace platform {

namespace {

// The clipboard, open while the object lives.
class TOpenClipboard {
public:
    explicit TOpenClipboard(HWND owner) : open_(OpenClipboard(owner) != FALSE) {}
    ~TOpenClipboard()
    {
        if (open_)
            CloseClipboard();
    }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;

    bool IsOpen() const { return open_; }

private:
    bool open_;
};

// The memory of a global memory handle, locked while the object lives.
class TGlobalLock {
public:
    explicit TGlobalLock(HANDLE handle) : handle_(handle), memory_(handle != nullptr ? GlobalLock(handle) : nullptr) {}
    ~TGlobalLock()
    {
        if (memory_ != nullptr)
            GlobalUnlock(handle_);
    }
    TGlobalLock(const TGlobalLock&) = delete;
    TGlobalLock& operator=(const TGlobalLock&) = delete;

    const void* Memory() const { return memory_; }
    std::size_t Size() const { return GlobalSize(handle_); }

private:
    HANDLE handle_;
    void* memory_;
};

}  // namespace

std::wstring ClipboardText(HWND owner)
{
    const TOpenClipboard clipboard(owner);
    if (!clipboard.IsOpen())
        return {};
    const TGlobalLock data(GetClipboardData(CF_UNICODETEXT));
    const auto* units = static_cast<const wchar_t*>(data.Memory());
    if (units == nullptr)
        return {};
    // The text ends at its NUL, and never past the memory that holds it.
    return std::wstring(units, wcsnlen(units, data.Size() / sizeof(wchar_t)));
}

bool ClipboardHasText() { return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE; }

}  // namespace platform
