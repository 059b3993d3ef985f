// The layout of a form: every object that has a place on the form, with its
// rectangle in the form's client coordinates (the client area's top-left at
// 0,0), the rectangle its children count from, its font and whether it is
// seen. Plain data, the same for every painter.
#pragma once

#include "ClassLook.h"
#include "FontDescription.h"
#include "Geometry.h"

#include "formconv/FormObject.h"
#include "rtl/CodePage.h"

#include <optional>
#include <string>
#include <vector>

namespace formpicture {

struct TLayoutOptions {
    // The picture's resolution: the form's sizes are scaled from its
    // PixelsPerInch to it. Without it the picture has the form's pixels.
    std::optional<int> dpi;
    bool hideNonVisual = false;
    // Controls that are not visible are drawn dimmed instead of not at all.
    bool showHidden = false;
};

enum class TVisibility {
    Shown,
    Dimmed,  // not visible, drawn because hidden controls are shown
    Hidden,  // not drawn: not visible, on a page that is not active, or inside either
};

struct TLaidObject {
    const formconv::TFormObject* object = nullptr;
    // The names from the form down to the object, joined by dots; an object
    // without a name takes its class and its place among its siblings.
    std::string path;
    TLook look = TLook::Other;
    TRect bounds;
    // Where the children's Left and Top count from, and how large the area is.
    TRect client;
    // -1 for the form.
    int parent = -1;
    // A non-visual component, drawn as a tile at its place.
    bool tile = false;
    TVisibility visibility = TVisibility::Shown;
    TFontDescription font;
    // Indexes into the layout's objects, in the order of the form.
    std::vector<int> children;
};

struct TFormLayout {
    const rtl::CodePage* codePage = nullptr;
    double scale = 1.0;
    // The form's own, stored or 96.
    int pixelsPerInch = 96;
    // An inherited form: what it stores only, not what it inherits.
    bool inherited = false;
    // The whole window, frame and caption bar included, around the client
    // area at 0,0.
    TRect window;
    int frameWidth = 0;
    int captionHeight = 0;
    int menuHeight = 0;
    std::vector<std::string> menuItems;
    // The form first; every parent before its children.
    std::vector<TLaidObject> objects;

    const TLaidObject& Form() const { return objects.front(); }
    // The object whose rectangle holds the point and that is seen, the
    // innermost one; nothing outside the client area.
    const TLaidObject* ObjectAt(int x, int y) const;
};

// The layout points into the tree, which must outlive it.
TFormLayout LayOutForm(const formconv::TFormObject& root, const rtl::CodePage& codePage,
                       const TLayoutOptions& options = {});

// The size of a non-visual component's tile, in the form's pixels.
constexpr int TileSize = 28;

}  // namespace formpicture
