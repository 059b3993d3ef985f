/*
 * Turns a form's object tree into a flat list of rectangles in pixels of the picture, with the
 * form's client area at the origin. Build settles the scale first, then the form, its menu and its
 * window, and then goes down the tree. On each level LayOutChildren adds the children, places
 * pages and aligns before it descends, because grandchildren are placed from their parent's final
 * client area. Objects refer to each other by index, as the list grows meanwhile. The layout
 * points into the form tree and the code page, so both must outlive it.
 */
#include "FormLayout.h"

#include "ObjectProperties.h"

#include <cmath>
#include <string_view>
#include <unordered_set>

namespace formpicture {
namespace {

// The classic window frame, caption bar and menu bar, in pixels.
constexpr int SizeableFrame = 4;
constexpr int FixedFrame = 3;
constexpr int CaptionBar = 19;
constexpr int ToolCaptionBar = 16;
constexpr int MenuBar = 19;
// The tab row of a page control and the frame around its pages.
constexpr int PageFrame = 4;
// The sunken edge of a control whose BorderStyle is bsSingle.
constexpr int SingleBorder = 2;

const TFontDescription DefaultFont{};

// Fills a layout that the caller owns and expects it empty: the form has to become object 0, where
// the window and the first descent look for it. One builder serves one Build, since the paths it
// has given out stay recorded.
class TLayoutBuilder {
public:
    TLayoutBuilder(const rtl::CodePage& codePage, const TLayoutOptions& options, TFormLayout& layout)
        : codePage_(codePage), options_(options), layout_(layout)
    {
    }

    void Build(const formconv::TFormObject& root);

private:
    // Form pixels to picture pixels, so the scale must be set before the first call. Values that
    // come from a laid out font are already in picture pixels and must not pass through here.
    int S(double pixels) const { return static_cast<int>(std::lround(pixels * layout_.scale)); }
    void LayOutWindow(const TObjectProperties& form);
    void FindMenu(const formconv::TFormObject& root, const TObjectProperties& form);
    void LayOutChildren(int parentIndex);
    void AddChild(int parentIndex, const formconv::TFormObject& child, int place);
    void Align(int parentIndex);
    void CoverInheritedChildren(int index);
    void PlacePages(int parentIndex);
    TRect AlignArea(const TLaidObject& parent) const;
    int Border(const TLaidObject& object) const;
    std::string PathOf(const TLaidObject& parent, const formconv::TFormObject& child, int place);

    const rtl::CodePage& codePage_;
    const TLayoutOptions& options_;
    TFormLayout& layout_;
    std::unordered_set<std::string> paths_;
};

void TLayoutBuilder::Build(const formconv::TFormObject& root)
{
    const TObjectProperties form(root, codePage_);
    layout_.codePage = &codePage_;
    layout_.pixelsPerInch = form.Integer("PixelsPerInch", 96);
    // The value is a divisor for the scale, so zero must not get through. With 96 stored, an asked
    // dpi of 144 gives a scale of 1.5.
    if (layout_.pixelsPerInch <= 0 || layout_.pixelsPerInch > 4800)
        layout_.pixelsPerInch = 96;
    if (options_.dpi && *options_.dpi > 0)
        layout_.scale = static_cast<double>(*options_.dpi) / layout_.pixelsPerInch;
    layout_.inherited = (root.flags & formconv::pfInherited) != 0;

    TLaidObject laid;
    laid.object = &root;
    laid.path = root.name.empty() ? root.className.Text() : root.name;
    paths_.insert(laid.path);
    laid.look = TLook::Form;
    laid.font = FontOf(form, DefaultFont, layout_.pixelsPerInch, layout_.scale);
    layout_.objects.push_back(std::move(laid));
    // The menu comes before the window, whose height depends on whether there are menu items. Both
    // need the form's entry or its properties, and the children need the client area that
    // LayOutWindow sets.
    FindMenu(root, form);
    LayOutWindow(form);
    LayOutChildren(0);
}

// The top-level items of the main menu the form names, or of its first one.
void TLayoutBuilder::FindMenu(const formconv::TFormObject& root, const TObjectProperties& form)
{
    const auto menuName = form.Word("Menu");
    const formconv::TFormObject* menu = nullptr;
    for (const auto& child : root.children) {
        const bool named = menuName && child.name == *menuName;
        // The class is looked at just when the form names no menu. A name that matches no child
        // leaves the form without a menu bar, even if it holds a main menu.
        if (named || (!menuName && child.className.View().find("MainMenu") != std::string_view::npos)) {
            menu = &child;
            break;
        }
    }
    if (!menu)
        return;
    for (const auto& item : menu->children) {
        const TObjectProperties properties(item, codePage_);
        // Hidden items are left out, so a menu with nothing visible takes no height in the window.
        if (properties.Boolean("Visible", true))
            layout_.menuItems.push_back(properties.Text("Caption", item.name));
    }
}

void TLayoutBuilder::LayOutWindow(const TObjectProperties& form)
{
    const std::string_view style = form.Word("BorderStyle").value_or("bsSizeable");
    int frame = SizeableFrame;
    int caption = CaptionBar;
    if (style == "bsNone") {
        frame = 0;
        caption = 0;
    } else if (style == "bsDialog" || style == "bsSingle") {
        frame = FixedFrame;
    } else if (style == "bsToolWindow") {
        frame = FixedFrame;
        caption = ToolCaptionBar;
    } else if (style == "bsSizeToolWin") {
        caption = ToolCaptionBar;
    }
    const int menu = layout_.menuItems.empty() ? 0 : MenuBar;
    // A stored client size is used as it is; an outer size first loses the frame, caption and
    // menu. A sizeable form of 320 by 240 without a menu keeps a client area of 312 by 213.
    const int width = form.Has("ClientWidth") ? form.Integer("ClientWidth", 0)
                                              : form.Integer("Width", 320) - 2 * frame;
    const int height = form.Has("ClientHeight") ? form.Integer("ClientHeight", 0)
                                                : form.Integer("Height", 240) - 2 * frame - caption - menu;
    TLaidObject& laid = layout_.objects.front();
    laid.bounds = {0, 0, std::max(0, S(width)), std::max(0, S(height))};
    laid.client = laid.bounds;
    layout_.frameWidth = S(frame);
    layout_.captionHeight = S(caption);
    layout_.menuHeight = S(menu);
    const int top = layout_.frameWidth + layout_.captionHeight + layout_.menuHeight;
    // The client area starts at (0, 0), so the window around it starts at negative coordinates.
    // The 312 by 213 client at scale 1 gives (-4, -23) and a size of 320 by 240 again. Adding the
    // scaled parts, not scaling the sum, keeps the bands flush with the client area.
    layout_.window = {-layout_.frameWidth, -top, laid.bounds.width + 2 * layout_.frameWidth,
                      laid.bounds.height + top + layout_.frameWidth};
}

std::string TLayoutBuilder::PathOf(const TLaidObject& parent, const formconv::TFormObject& child, int place)
{
    std::string path = parent.path + ".";
    if (child.name.empty())
        path += child.className.Text() + "[" + std::to_string(place) + "]";
    else
        path += child.name;
    // Two children with the same name would share a path, so the later one gets its place among
    // its siblings added, as in "Form1.Label1[3]".
    if (!paths_.insert(path).second) {
        path += "[" + std::to_string(place) + "]";
        paths_.insert(path);
    }
    return path;
}

// An object has a place on the form when it stores one (or is a page of a
// page control); one with a place but no size is a non-visual component,
// unless its class is a control, which then has its class's default size.
void TLayoutBuilder::AddChild(int parentIndex, const formconv::TFormObject& child, int place)
{
    const TObjectProperties properties(child, codePage_);
    TLook look = (child.flags & formconv::pfInline) ? TLook::Frame : LookOfClass(child.className.View());
    const TLaidObject& parent = layout_.objects[parentIndex];
    const bool page = look == TLook::TabSheet && parent.look == TLook::PageControl;
    const bool sized = properties.Has("Width") || properties.Has("Height");
    const bool placed = properties.Has("Left") || properties.Has("Top");
    // A known control that stores just an Align stays in, because Align can still give it a
    // rectangle.
    if (!page && !sized && !placed && !(look != TLook::Other && properties.Has("Align")))
        return;
    const bool tile = !page && !sized && look == TLook::Other;
    if (tile && options_.hideNonVisual)
        return;

    TLaidObject laid;
    laid.object = &child;
    laid.path = PathOf(parent, child, place);
    laid.look = look;
    laid.parent = parentIndex;
    laid.tile = tile;
    laid.font = FontOf(properties, parent.font, layout_.pixelsPerInch, layout_.scale);
    const TDefaultSize size = tile ? TDefaultSize{TileSize, TileSize} : DefaultSizeOf(look);
    // Bounds are in the coordinates of the whole picture, not the parent's: Left 10 at scale 1.5
    // in a client area starting at 40 gives 55.
    laid.bounds = {parent.client.x + S(properties.Integer("Left", 0)), parent.client.y + S(properties.Integer("Top", 0)),
                   S(tile ? size.width : properties.Integer("Width", size.width)),
                   S(tile ? size.height : properties.Integer("Height", size.height))};
    laid.bounds.width = std::max(0, laid.bounds.width);
    laid.bounds.height = std::max(0, laid.bounds.height);
    laid.visibility = parent.visibility;
    // Children take over a hidden or dimmed state from the parent; their own Visible counts only
    // while the parent is shown.
    if (!properties.Boolean("Visible", true) && laid.visibility == TVisibility::Shown)
        laid.visibility = options_.showHidden ? TVisibility::Dimmed : TVisibility::Hidden;
    const int index = static_cast<int>(layout_.objects.size());
    layout_.objects.push_back(std::move(laid));
    // Looked up again by index, because the push above may have moved the list and left the parent
    // reference dangling.
    layout_.objects[parentIndex].children.push_back(index);
}

void TLayoutBuilder::LayOutChildren(int parentIndex)
{
    const formconv::TFormObject& object = *layout_.objects[parentIndex].object;
    int place = 0;
    // The place counts children that get no rectangle too, so paths do not depend on which ones
    // are laid out.
    for (const auto& child : object.children)
        AddChild(parentIndex, child, place++);
    if (layout_.objects[parentIndex].look == TLook::PageControl)
        PlacePages(parentIndex);
    Align(parentIndex);
    // A copy of the list, because the descent appends objects and may move the one that holds it.
    // For the same reason the child reference is not used after LayOutChildren.
    for (const int index : std::vector<int>(layout_.objects[parentIndex].children)) {
        TLaidObject& child = layout_.objects[index];
        const int border = Border(child);
        // The bounds are settled by now, and AddChild places the next level from this client area.
        child.client = child.bounds.Inset(border);
        LayOutChildren(index);
        // Needs the bounds of the object's children, so it follows the descent.
        CoverInheritedChildren(index);
    }
}

// An inherited object whose size its ancestor holds gets as large as its
// children need, so that what this form stores is seen.
void TLayoutBuilder::CoverInheritedChildren(int index)
{
    TLaidObject& object = layout_.objects[index];
    const TObjectProperties properties(*object.object, codePage_);
    if (!(object.object->flags & formconv::pfInherited) || object.tile)
        return;
    const bool width = !properties.Has("Width");
    const bool height = !properties.Has("Height");
    if (!width && !height)
        return;
    TRect& b = object.bounds;
    for (const int child : object.children) {
        const TRect& c = layout_.objects[child].bounds;
        // Leaves 8 form pixels beyond the furthest child: at scale 1, an object at x 10 with a
        // child ending at 200 becomes at least 198 wide. It grows but does not shrink, and a size
        // the form stores is left alone.
        if (width)
            b.width = std::max(b.width, c.Right() + S(8) - b.x);
        if (height)
            b.height = std::max(b.height, c.Bottom() + S(8) - b.y);
    }
    object.client = b.Inset(Border(object));
}

// The pages fill the page control inside its tab row and frame; only the
// active one (ActivePage, else the first) is seen.
void TLayoutBuilder::PlacePages(int parentIndex)
{
    const TLaidObject& control = layout_.objects[parentIndex];
    const auto active = TObjectProperties(*control.object, codePage_).Word("ActivePage");
    // The usual font height of 11 has a line of 13, so at scale 1 the row is 20 high. A control of
    // 200 by 150 then leaves its pages 192 by 122.
    const int tabRow = std::max(S(18), control.font.LineHeight() + S(7));
    const TRect area = control.bounds.Inset(S(PageFrame), tabRow + S(PageFrame), S(PageFrame), S(PageFrame));
    bool first = true;
    for (const int index : control.children) {
        TLaidObject& page = layout_.objects[index];
        if (page.look != TLook::TabSheet)
            continue;
        page.bounds = area;
        const bool isActive = active ? page.object->name == *active : first;
        first = false;
        // Set before the descent, so that the controls on the page become hidden with it. The
        // active page keeps the visibility it already had.
        if (!isActive)
            page.visibility = TVisibility::Hidden;
    }
}

// Bevels and borders of a panel, the caption band of a group box.
TRect TLayoutBuilder::AlignArea(const TLaidObject& parent) const
{
    const TRect client{parent.client.x, parent.client.y, parent.client.width, parent.client.height};
    const TObjectProperties properties(*parent.object, codePage_);
    switch (parent.look) {
    case TLook::Panel: {
        const int bevel = properties.Integer("BevelWidth", 1);
        int edge = properties.Integer("BorderWidth", 0);
        // A panel that stores nothing has a raised outer bevel and no inner one, an edge of 1.
        // BorderWidth 4 and two bevels of width 2 make 8, scaled as one sum so that it is rounded
        // once.
        if (properties.Word("BevelOuter").value_or("bvRaised") != "bvNone")
            edge += bevel;
        if (properties.Word("BevelInner").value_or("bvNone") != "bvNone")
            edge += bevel;
        return client.Inset(S(edge));
    }
    case TLook::GroupBox:
    case TLook::RadioGroup:
        // The line height is already in picture pixels, so just the margins are scaled.
        return client.Inset(S(2), parent.font.LineHeight() + S(2), S(2), S(2));
    default:
        return client;
    }
}

// Top and bottom first, then left and right, then client, each in the order
// of the form; what is not seen takes no room.
void TLayoutBuilder::Align(int parentIndex)
{
    const TLaidObject& parent = layout_.objects[parentIndex];
    // What is left of the area; each child aligned to a side cuts its strip off. In 300 by 200,
    // two top children of height 30 lie at 0 and 30, and a client child gets 300 by 140 below
    // them.
    TRect rest = AlignArea(parent);
    static constexpr std::string_view Order[] = {"alTop", "alBottom", "alLeft", "alRight", "alClient"};
    for (const std::string_view align : Order) {
        for (const int index : parent.children) {
            TLaidObject& child = layout_.objects[index];
            if (child.tile || child.look == TLook::TabSheet || child.visibility == TVisibility::Hidden)
                continue;
            const TObjectProperties properties(*child.object, codePage_);
            if (properties.Word("Align").value_or(DefaultAlignOf(child.look)) != align)
                continue;
            TRect& b = child.bounds;
            if (align == "alTop") {
                // A child larger than the room left is cut to it, so the remaining area does not
                // become negative.
                b = {rest.x, rest.y, rest.width, std::min(b.height, rest.height)};
                rest = rest.Inset(0, b.height, 0, 0);
            } else if (align == "alBottom") {
                b = {rest.x, rest.Bottom() - std::min(b.height, rest.height), rest.width, std::min(b.height, rest.height)};
                rest = rest.Inset(0, 0, 0, b.height);
            } else if (align == "alLeft") {
                b = {rest.x, rest.y, std::min(b.width, rest.width), rest.height};
                rest = rest.Inset(b.width, 0, 0, 0);
            } else if (align == "alRight") {
                b = {rest.Right() - std::min(b.width, rest.width), rest.y, std::min(b.width, rest.width), rest.height};
                rest = rest.Inset(0, 0, b.width, 0);
            } else {
                // The area is not reduced, so several client children share the same rectangle.
                b = rest;
            }
        }
    }
}

// The sunken edge outside the client area of a control with a single border.
int TLayoutBuilder::Border(const TLaidObject& object) const
{
    if (object.tile)
        return 0;
    const TObjectProperties properties(*object.object, codePage_);
    // A scroll box has its sunken edge unless the form stores another style; a panel has one just
    // when bsSingle is stored.
    const std::string_view fallback = object.look == TLook::ScrollBox ? "bsSingle" : "bsNone";
    if (object.look != TLook::Panel && object.look != TLook::ScrollBox)
        return 0;
    return properties.Word("BorderStyle").value_or(fallback) == "bsSingle" ? S(SingleBorder) : 0;
}

}  // namespace

const TLaidObject* TFormLayout::ObjectAt(int x, int y) const
{
    // Children stand after their parent in the list, so going backwards finds an inner object
    // before the one that holds it, and a later sibling before an earlier one. Dimmed objects
    // count as seen. Null means that nothing seen covers the point.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (it->visibility != TVisibility::Hidden && it->bounds.Contains(x, y))
            return &*it;
    }
    return nullptr;
}

TFormLayout LayOutForm(const formconv::TFormObject& root, const rtl::CodePage& codePage, const TLayoutOptions& options)
{
    TFormLayout layout;
    TLayoutBuilder(codePage, options, layout).Build(root);
    return layout;
}

}  // namespace formpicture
