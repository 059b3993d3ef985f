/*
 * Keeps a menu as a tree of items and builds Win32 menus from it. Setters that alter what the menu
 * shows call Changed, which climbs to the root item and tells the menu there; a main menu passes
 * that on to its form. CreateMenuHandle goes down the tree instead, appending items recursively
 * under their command numbers, and FindCommand and FindShortCut lead from a number or a key back
 * to an item. The tree's links do not own the items.
 */
#include "Menus.h"

#include "ChangeProperty.h"
#include "CustomForm.h"
#include "Publisher.h"

#include <algorithm>

namespace platform {

namespace {

// Numbers run from 1 to 0xEFFF and then start again, as 0xEFFF % 0xEFFF + 1 is 1. Zero is never
// given out, and 0xF000 upwards stays free for the system commands of Windows.
UINT NextCommand()
{
    static UINT next = 0;
    next = next % 0xEFFF + 1;
    return next;
}

std::wstring KeyName(UINT key)
{
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::wstring(1, static_cast<wchar_t>(key));
    if (key >= VK_F1 && key <= VK_F24)
        return L"F" + std::to_wstring(key - VK_F1 + 1);
    switch (key) {
    case VK_BACK: return L"BkSp";
    case VK_TAB: return L"Tab";
    case VK_RETURN: return L"Enter";
    case VK_ESCAPE: return L"Esc";
    case VK_SPACE: return L"Space";
    case VK_PRIOR: return L"PgUp";
    case VK_NEXT: return L"PgDn";
    case VK_END: return L"End";
    case VK_HOME: return L"Home";
    case VK_LEFT: return L"Left";
    case VK_UP: return L"Up";
    case VK_RIGHT: return L"Right";
    case VK_DOWN: return L"Down";
    case VK_INSERT: return L"Ins";
    case VK_DELETE: return L"Del";
    case VK_OEM_PLUS: return L"+";
    case VK_OEM_MINUS: return L"-";
    case VK_ADD: return L"Num +";
    case VK_SUBTRACT: return L"Num -";
    default: return L"#" + std::to_wstring(key);
    }
}

}  // namespace

// The low byte is the key, the bits above it the modifiers: 0x405A holds scCtrl and the key 0x5A,
// 'Z', and gives "Ctrl+Z". Modifiers without a key give an empty text.
std::wstring ShortCutToText(TShortCut shortCut)
{
    const UINT key = shortCut & 0xFF;
    if (key == 0)
        return {};
    std::wstring text;
    if ((shortCut & scShift) != 0)
        text += L"Shift+";
    if ((shortCut & scCtrl) != 0)
        text += L"Ctrl+";
    if ((shortCut & scAlt) != 0)
        text += L"Alt+";
    return text + KeyName(key);
}

const TClassInfo& TMenuItem::StaticClass()
{
    return DefineClass<TMenuItem>([](TPublisher<TMenuItem>& p) {
        p.String("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption)
            .Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false)
            .Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true)
            .String("Hint", &TMenuItem::Hint, &TMenuItem::SetHint)
            .Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0)
            .Event("OnClick", &TMenuItem::OnClick);
    });
}

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner), command_(NextCommand()) {}

TMenuItem::~TMenuItem()
{
    // Children may outlive this item, so their links are cut first; otherwise their own
    // destructors would call Remove on an item that is gone.
    for (TMenuItem* item : items_)
        item->parent_ = nullptr;
    items_.clear();
    if (parent_ != nullptr)
        parent_->Remove(this);
}

void TMenuItem::SetCaption(const std::wstring& caption)
{
    if (ChangeProperty(caption_, caption))
        Changed();
}

void TMenuItem::SetShortCut(TShortCut shortCut)
{
    if (ChangeProperty(shortCut_, shortCut))
        Changed();
}

void TMenuItem::SetEnabled(bool enabled)
{
    if (ChangeProperty(enabled_, enabled))
        Changed();
}

void TMenuItem::SetChecked(bool checked)
{
    if (ChangeProperty(checked_, checked))
        Changed();
}

void TMenuItem::Add(TMenuItem* item)
{
    // An item has one parent at a time. Adding it again to the same parent moves it to the end.
    if (item->parent_ != nullptr)
        item->parent_->Remove(item);
    items_.push_back(item);
    item->parent_ = this;
    Changed();
}

void TMenuItem::Remove(TMenuItem* item)
{
    std::erase(items_, item);
    item->parent_ = nullptr;
    Changed();
}

TMenuItem* TMenuItem::FindCommand(UINT command)
{
    if (command_ == command)
        return this;
    for (TMenuItem* item : items_)
        if (TMenuItem* found = item->FindCommand(command))
            return found;
    return nullptr;
}

TMenuItem* TMenuItem::FindShortCut(TShortCut shortCut)
{
    // Zero means no shortcut and would match the first enabled item that has none.
    if (shortCut == 0)
        return nullptr;
    for (TMenuItem* item : items_) {
        // A disabled item hides its whole submenu from the search as well.
        if (!item->enabled_)
            continue;
        if (item->shortCut_ == shortCut)
            return item;
        if (TMenuItem* found = item->FindShortCut(shortCut))
            return found;
    }
    return nullptr;
}

void TMenuItem::SetParentComponent(TComponent* parent)
{
    if (auto* item = dynamic_cast<TMenuItem*>(parent))
        item->Add(this);
    else if (auto* menu = dynamic_cast<TMenu*>(parent))
        menu->Items()->Add(this);
}

void TMenuItem::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const
{
    for (TMenuItem* item : items_)
        if (item->Owner() == root)
            proc(item);
}

void TMenuItem::Click()
{
    if (OnClick)
        OnClick(this);
}

void TMenuItem::Changed()
{
    // Only a root item has menu_ set, by TMenu's constructor; a change in a tree outside a menu
    // tells nobody.
    const TMenuItem* root = this;
    while (root->parent_ != nullptr)
        root = root->parent_;
    if (root->menu_ != nullptr)
        root->menu_->Changed();
}

void TMenuItem::AppendTo(HMENU menu)
{
    if (IsSeparator()) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        return;
    }
    std::wstring text = caption_;
    // Windows sets what follows the tab in a column of its own: "&Undo" with 0x405A becomes
    // "&Undo", a tab and "Ctrl+Z".
    if (const std::wstring keys = ShortCutToText(shortCut_); !keys.empty())
        text += L"\t" + keys;
    const UINT state = (enabled_ ? MF_ENABLED : MF_GRAYED) | (checked_ ? MF_CHECKED : MF_UNCHECKED);
    if (items_.empty()) {
        AppendMenuW(menu, MF_STRING | state, command_, text.c_str());
        return;
    }
    // With MF_POPUP the submenu's handle takes the place of the command number. The popup then
    // belongs to menu, and DestroyMenu on that one frees both.
    HMENU popup = CreatePopupMenu();
    for (TMenuItem* item : items_)
        item->AppendTo(popup);
    AppendMenuW(menu, MF_POPUP | MF_STRING | state, reinterpret_cast<UINT_PTR>(popup), text.c_str());
}

const TClassInfo& TMenu::StaticClass() { return DefineClass<TMenu>(); }

TMenu::TMenu(TComponent* owner) : TComponent(owner), items_(nullptr) { items_.menu_ = this; }

// From here on a change in the tree ends at the root instead of reaching a menu under destruction.
TMenu::~TMenu() { items_.menu_ = nullptr; }

void TMenu::GetChildren(const std::function<void(TComponent*)>& proc, const TComponent* root) const
{
    items_.GetChildren(proc, root);
}

HMENU TMenu::CreateMenuHandle()
{
    HMENU menu = CreatePopupMenu();
    AppendItems(menu);
    return menu;
}

void TMenu::AppendItems(HMENU menu)
{
    for (TMenuItem* item : items_.items_)
        item->AppendTo(menu);
}

const TClassInfo& TMainMenu::StaticClass() { return DefineClass<TMainMenu>(); }

TMainMenu::TMainMenu(TComponent* owner) : TMenu(owner) {}

HMENU TMainMenu::CreateMenuHandle()
{
    // A menu bar needs CreateMenu; the CreatePopupMenu of the base class makes a drop-down menu.
    HMENU menu = CreateMenu();
    AppendItems(menu);
    return menu;
}

void TMainMenu::Changed()
{
    if (form_ != nullptr)
        form_->MenuChanged();
}

}  // namespace platform
