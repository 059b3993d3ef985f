/*
 * Walks a laid out form from the root down and turns it into calls on a picture surface. Paint
 * opens the form's group, draws the window around the client area, fills the background and then
 * clips to the client area before it goes on to the children. From there Object and Children call
 * each other: an object's look comes first, then its children inside its client rectangle. Begin
 * and end calls on the surface are paired in reverse order, which a surface that nests its output
 * relies on. Layout rectangles are used as they are; the fixed sizes chosen here go through S.
 */
#include "FormPainter.h"

#include "Colors.h"
#include "ControlLooks.h"
#include "Edges.h"
#include "ObjectProperties.h"

#include <cmath>

namespace formpicture {
namespace {

class TFormPainter {
public:
    TFormPainter(const TFormLayout& layout, TPictureSurface& surface) : layout_(layout), surface_(surface) {}

    void Paint();

private:
    // Rounds to the nearest pixel, halves away from zero: at scale 1.25, S(2) is 2.5 and gives 3.
    int S(double pixels) const { return static_cast<int>(std::lround(pixels * layout_.scale)); }
    void Window();
    void CaptionBar(const TRect& bar);
    void MenuBar(const TRect& bar);
    void Object(int index);
    void Children(const TLaidObject& object);

    const TFormLayout& layout_;
    TPictureSurface& surface_;
};

TFontDescription SystemFont(double scale, bool bold)
{
    TFontDescription font;
    font.name = "Tahoma";
    // 11 pixels at scale 1, never below 1: at scale 1.25, 13.75 gives 14.
    font.height = std::max(1, static_cast<int>(std::lround(11 * scale)));
    font.bold = bold;
    return font;
}

void TFormPainter::CaptionBar(const TRect& bar)
{
    surface_.FillRect(bar, classic::ActiveCaption);
    const TObjectProperties form(*layout_.Form().object, *layout_.codePage);
    TFontDescription font = SystemFont(layout_.scale, true);
    font.color = classic::CaptionText;
    // With a bar 18 high at scale 1 the button is 14 high and 16 wide, and its right edge stays 2
    // pixels inside the bar.
    const int button = std::max(1, bar.height - S(4));
    const TRect close{bar.Right() - S(2) - button - S(2), bar.y + S(2), button + S(2), button};
    surface_.BeginClip(bar);
    // The right inset keeps a long caption from running under the button. A form without a Caption
    // shows its name.
    surface_.Text(bar.Inset(S(4), 0, close.width + S(4), 0), form.Text("Caption", layout_.Form().object->name), font,
                  {THorizontal::Left, TVertical::Middle, false});
    surface_.EndClip();
    // A form that does not store BorderIcons gets the button too; SetHas alone would read the
    // absent set as one without the member.
    if (!form.Has("BorderIcons") || form.SetHas("BorderIcons", "biSystemMenu")) {
        surface_.FillRect(close, classic::BtnFace);
        RaisedEdge(surface_, close);
        const int m = close.height / 4;
        // The cross is drawn twice, one pixel apart, so its strokes are two pixels wide. The end
        // points lie one step past the last pixel because Line leaves its end out.
        for (int d = 0; d < 2; ++d) {
            surface_.Line(close.x + m + 1 + d, close.y + m, close.Right() - m - 1 + d, close.Bottom() - m,
                          classic::WindowText);
            surface_.Line(close.x + m + 1 + d, close.Bottom() - m - 1, close.Right() - m - 1 + d, close.y + m - 1,
                          classic::WindowText);
        }
    }
}

void TFormPainter::MenuBar(const TRect& bar)
{
    surface_.FillRect(bar, classic::BtnFace);
    const TFontDescription font = SystemFont(layout_.scale, false);
    int x = bar.x + S(6);
    surface_.BeginClip(bar);
    for (const auto& item : layout_.menuItems) {
        TFontDescription measure = font;
        std::string shown;
        for (std::size_t i = 0; i < item.size(); ++i) {
            // Only the measured copy drops the marks: "&File" is measured as "File" and "A&&B" as
            // "A&B", while a '&' at the very end stays. The surface gets the item as stored and
            // reads the marks itself.
            if (item[i] == '&' && i + 1 < item.size())
                ++i;
            shown += item[i];
        }
        const int width = surface_.TextWidth(shown, measure);
        surface_.Text({x, bar.y, width + S(2), bar.height}, item, font, {THorizontal::Left, TVertical::Middle, true});
        x += width + S(14);
    }
    surface_.EndClip();
}

void TFormPainter::Window()
{
    const TRect& window = layout_.window;
    const int frame = layout_.frameWidth;
    if (frame > 0) {
        surface_.FillRect(window, classic::BtnFace);
        Edge(surface_, window, classic::BtnFace, classic::DkShadow);
        Edge(surface_, window.Inset(1), classic::BtnHighlight, classic::BtnShadow);
    }
    const TRect inside = window.Inset(frame);
    // The bar stops one scaled pixel above the end of the caption's height; the menu bar below
    // still starts at the full height.
    if (layout_.captionHeight > 0)
        CaptionBar({inside.x, inside.y, inside.width, layout_.captionHeight - S(1)});
    if (layout_.menuHeight > 0)
        MenuBar({inside.x, inside.y + layout_.captionHeight, inside.width, layout_.menuHeight});
}

void TFormPainter::Children(const TLaidObject& object)
{
    // Windowless controls are painted on the parent, below its windows.
    for (const int pass : {0, 1, 2}) {
        for (const int index : object.children) {
            const TLaidObject& child = layout_.objects[index];
            const int wanted = child.tile ? 2 : IsGraphicLook(child.look) ? 0 : 1;
            if (wanted == pass)
                Object(index);
        }
    }
}

void TFormPainter::Object(int index)
{
    const TLaidObject& object = layout_.objects[index];
    surface_.BeginObject(object);
    const bool seen = object.visibility != TVisibility::Hidden;
    // The form at index 0 has no look of its own here; Paint draws its window and background.
    if (seen && index != 0)
        PaintLook(surface_, layout_, object);
    // Children of a hidden object are still visited, so their groups reach the surface, but no
    // clip is opened for them.
    if (!object.children.empty()) {
        if (seen)
            surface_.BeginClip(object.client);
        Children(object);
        if (seen)
            surface_.EndClip();
    }
    surface_.EndObject();
}

void TFormPainter::Paint()
{
    const TLaidObject& form = layout_.Form();
    surface_.BeginObject(form);
    // Must come before the clip: the frame and bars lie outside the client area and would be cut
    // away.
    Window();
    const TObjectProperties properties(*form.object, *layout_.codePage);
    TRgb color = classic::BtnFace;
    if (const formconv::TFormValue* value = properties.Value("Color"))
        color = ColorOfValue(*value).value_or(color);
    surface_.FillRect(form.bounds, color);
    surface_.BeginClip(form.client);
    Children(form);
    surface_.EndClip();
    surface_.EndObject();
}

}  // namespace

void PaintForm(const TFormLayout& layout, TPictureSurface& surface)
{
    TFormPainter(layout, surface).Paint();
}

std::string TitleOf(const TFormLayout& layout)
{
    const formconv::TFormObject& form = *layout.Form().object;
    std::string title = form.name.empty() ? form.className.Text() : form.name + ": " + form.className.Text();
    if (layout.inherited)
        title += " (inherited: only what this form stores is drawn)";
    return title;
}

}  // namespace formpicture
