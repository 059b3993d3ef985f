// The main menu: a tree of items with captions ("&" marks the access key),
// shortcut keys and click events, turned into a Win32 menu bar for the form
// that shows it.
#pragma once

#include "Component.h"
#include "Font.h"

#include <string>
#include <vector>
#include <windows.h>

namespace platform {

class TCustomForm;
class TMenu;

// A key with its modifiers: the virtual key code plus these bits.
using TShortCut = unsigned;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;

// "Ctrl+Z", "Shift+Alt+F5"; empty for no shortcut.
std::wstring ShortCutToText(TShortCut shortCut);

class TMenuItem : public TComponent {
    PLATFORM_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* owner);
    ~TMenuItem() override;

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(const std::wstring& caption);
    // A caption of "-" makes the item a separator line.
    bool IsSeparator() const { return caption_ == L"-"; }
    TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(TShortCut shortCut);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // A check mark beside the caption.
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    const std::wstring& Hint() const { return hint_; }
    void SetHint(const std::wstring& hint) { hint_ = hint; }

    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return items_[static_cast<std::size_t>(index)]; }
    TMenuItem* ParentItem() const { return parent_; }
    void Add(TMenuItem* item);
    void Remove(TMenuItem* item);
    // The command number of the item in the menu bar.
    UINT Command() const { return command_; }
    // The item of a command or of a shortcut in this item's tree.
    TMenuItem* FindCommand(UINT command);
    TMenuItem* FindShortCut(TShortCut shortCut);

    void SetParentComponent(TComponent* parent) override;
    // The items, in their order.
    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override;
    virtual void Click();

    TNotifyEvent OnClick;

private:
    friend class TMenu;
    void Changed();
    void AppendTo(HMENU menu);

    std::wstring caption_;
    TShortCut shortCut_ = 0;
    bool enabled_ = true;
    bool checked_ = false;
    std::wstring hint_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
    TMenu* menu_ = nullptr;
    UINT command_;
};

class TMenu : public TComponent {
    PLATFORM_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* owner);
    ~TMenu() override;

    // The root item; its children are the menu's top-level items.
    TMenuItem* Items() { return &items_; }
    // The top-level items, in their order.
    void GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const override;
    // A new Win32 menu made of the items; the window that shows it frees it.
    virtual HMENU CreateMenuHandle();
    // Called when an item of the tree changed.
    virtual void Changed() {}

protected:
    void AppendItems(HMENU menu);

private:
    TMenuItem items_;
};

class TMainMenu : public TMenu {
    PLATFORM_CLASS(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* owner);

    HMENU CreateMenuHandle() override;
    void Changed() override;
    // The form that shows this menu, told by the form.
    void SetWindowForm(TCustomForm* form) { form_ = form; }

private:
    TCustomForm* form_ = nullptr;
};

}  // namespace platform
