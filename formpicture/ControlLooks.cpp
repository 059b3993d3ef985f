/*
 * Paints one laid-out form object in its classic Windows look. PaintLook builds a painter for a
 * single object, and Paint picks the method for that object's look, or the tile for an object laid
 * out as one. The methods read the stored properties, fall back to a default where one is absent,
 * and draw from back to front: fill, edge, then glyph or text. Stored pixel sizes go through the
 * layout's scale, while edge lines stay one pixel thick. Children are not painted from here, so
 * the caller has to call once for each object.
 */
#include "ControlLooks.h"

#include "Colors.h"
#include "Edges.h"
#include "ObjectProperties.h"

#include <algorithm>
#include <cmath>

namespace formpicture {
namespace {

// Lives for one PaintLook call. It holds references to the surface, the layout and the object, so
// all three must outlast it. A method that begins a clip ends it before it returns; keep early
// returns out of such a stretch, or the clip would stay on for whatever is drawn next.
class TLookPainter {
public:
    // The initialisers run in the order the members are declared, not in the order written here.
    // enabled_ asks properties_, so properties_ must stay declared before it.
    TLookPainter(TPictureSurface& surface, const TFormLayout& layout, const TLaidObject& object)
        : surface_(surface),
          layout_(layout),
          object_(object),
          properties_(*object.object, *layout.codePage),
          rect_(object.bounds),
          font_(object.font),
          enabled_(properties_.Boolean("Enabled", true))
    {
    }

    void Paint();

private:
    // Turns form pixels into picture pixels, rounded to the nearest, halves away from zero: at a
    // scale of 1.5, S(5) is 7.5 and gives 8. A small scale can round a size down to 0, so callers
    // that need at least one pixel take the maximum with 1.
    int S(double pixels) const { return static_cast<int>(std::lround(pixels * layout_.scale)); }
    TRgb ColorOr(TRgb fallback) const;
    std::string Caption() const { return properties_.Text("Caption", ""); }
    // Draws one line of text, greyed through DisabledText when the object is disabled. Empty text
    // draws nothing, so callers need not test for it.
    void Caption(const TRect& box, std::string_view text, const TTextPlacement& placement);
    // Splits the text into lines, at the box's width too if wrap is set, and draws them as a
    // block. The placement is taken by value and passed on.
    void CaptionLines(const TRect& box, std::string_view text, TTextPlacement placement, bool wrap);
    // Draws the image stored under the property at the left edge of the box, centred in height. A
    // caller that wants it in the middle moves the box's left edge first. The picture flag chooses
    // how the bytes are read: as picture data or as bitmap data.
    void Glyph(const TRect& box, const char* property, bool picture);

    // Serves both TLook::Button and TLook::BitButton; the second adds a caption taken from Kind
    // and a glyph.
    void Button();
    void SpeedButton(bool shine);
    void Label();
    void Edit();
    // With own set, the margins stored under EditArea are taken off the text area as well.
    void Memo(bool own);
    void Check(bool radio);
    // Shared by check boxes, radio buttons, radio groups and check lists, so that the marks look
    // alike in all of them.
    void CheckMark(const TRect& box, bool radio, bool checked);
    void Group(bool radio);
    void Panel();
    void List(bool checks);
    void Combo();
    void PageControl();
    void StatusBar();
    void ToolBar();
    void ToolButton();
    void Image();
    void Shape();
    void Bevel();
    void ScrollBox();
    void Progress();
    void TrackBar();
    void Grid();
    void ListView();
    void TreeView();
    void Tile();
    void Other();

    TPictureSurface& surface_;
    const TFormLayout& layout_;
    const TLaidObject& object_;
    const TObjectProperties properties_;
    const TRect rect_;
    const TFontDescription& font_;
    // Read once from Enabled, which counts as true when not stored. It is the object's own
    // setting; a disabled parent does not change it here.
    const bool enabled_;
};

// The fallback serves two cases: no Color is stored, or the stored one gives no colour, as clNone
// and unknown names do.
TRgb TLookPainter::ColorOr(TRgb fallback) const
{
    if (const formconv::TFormValue* color = properties_.Value("Color")) {
        if (auto rgb = ColorOfValue(*color))
            return *rgb;
    }
    return fallback;
}

void TLookPainter::Caption(const TRect& box, std::string_view text, const TTextPlacement& placement)
{
    if (text.empty())
        return;
    if (enabled_)
        surface_.Text(box, text, font_, placement);
    else
        DisabledText(surface_, box, text, font_, placement);
}

void TLookPainter::CaptionLines(const TRect& box, std::string_view text, TTextPlacement placement, bool wrap)
{
    // One line goes through Caption and so gets the disabled look of DisabledText. Several lines
    // go to TextBlock, and a disabled object then gets them in plain grey, on a copy of the font
    // because font_ belongs to the laid object.
    const auto lines = TextLines(surface_, text, font_, box.width, wrap);
    if (lines.size() == 1) {
        Caption(box, lines.front(), placement);
        return;
    }
    if (!enabled_) {
        TFontDescription grey = font_;
        grey.color = classic::GrayText;
        TextBlock(surface_, box, lines, grey, placement);
        return;
    }
    TextBlock(surface_, box, lines, font_, placement);
}

// A button's glyph left of its caption, or alone in the middle.
void TLookPainter::Glyph(const TRect& box, const char* property, bool picture)
{
    // A property that is absent or not binary leaves the place empty. Binary data that gives no
    // drawable image still gets a frame, at most 16 scaled pixels wide and never larger than the
    // box.
    const formconv::TFormValue* data = properties_.Value(property);
    if (!data || data->Tag() != formconv::tgBinary)
        return;
    const auto image = picture ? ImageOfPictureData(data->Bytes()) : ImageOfBitmapData(data->Bytes());
    if (!image || !image->Drawable() || image->width == 0) {
        // A glyph that is no picture file: its place.
        const int size = std::min({S(16), box.width, box.height});
        Frame(surface_, {box.x, box.y + (box.height - size) / 2, size, size}, classic::BtnShadow);
        return;
    }
    // The glyph's variants lie side by side in one image. The whole strip is drawn, and the clip
    // lets only the first variant through: an image of 32 by 16 with NumGlyphs 2 at scale 1 gives
    // w = 16, is drawn 32 wide and shows its left 16 pixels. The clamp keeps the divisor from
    // being 0.
    const int frames = std::clamp(properties_.Integer("NumGlyphs", 1), 1, 4);
    const int w = S(image->width / frames);
    const int h = S(image->height);
    surface_.BeginClip({box.x, box.y + (box.height - h) / 2, w, h});
    surface_.Image({box.x, box.y + (box.height - h) / 2, w * frames, h}, *image);
    surface_.EndClip();
}

void TLookPainter::Button()
{
    // The face is always the classic button colour; a stored Color is not read.
    surface_.FillRect(rect_, classic::BtnFace);
    TRect face = rect_;
    // A default button has a dark line around it. The face then shrinks by one pixel, so that the
    // raised edge lies inside the line and does not cover it.
    if (properties_.Boolean("Default", false)) {
        Frame(surface_, face, classic::DkShadow);
        face = face.Inset(1);
    }
    RaisedEdge(surface_, face);
    std::string caption = Caption();
    // A stored caption wins over Kind. Without one, Kind gives the text, bkYes for example "&Yes"
    // with its accelerator mark. A missing Kind counts as bkCustom, which is not in the table, so
    // the caption stays empty.
    if (caption.empty() && object_.look == TLook::BitButton) {
        static constexpr std::pair<std::string_view, std::string_view> Kinds[] = {
            {"bkOK", "OK"},     {"bkCancel", "Cancel"}, {"bkHelp", "&Help"},   {"bkYes", "&Yes"},
            {"bkNo", "&No"},    {"bkClose", "&Close"},  {"bkAbort", "Abort"},  {"bkRetry", "&Retry"},
            {"bkIgnore", "&Ignore"}, {"bkAll", "&All"},
        };
        const auto kind = properties_.Word("Kind").value_or("bkCustom");
        for (const auto& [name, text] : Kinds) {
            if (kind == name)
                caption = text;
        }
    }
    TRect inner = face.Inset(S(4));
    // The caption's area starts 18 scaled pixels further right, 16 for a glyph of the usual size
    // and 2 for the gap, and the caption is centred in what remains.
    if (object_.look == TLook::BitButton && properties_.Has("Glyph.Data")) {
        Glyph(inner, "Glyph.Data", false);
        inner = inner.Inset(S(18), 0, 0, 0);
    }
    Caption(inner, caption, {THorizontal::Center, TVertical::Middle, true});
}

void TLookPainter::SpeedButton(bool shine)
{
    // The edge is chosen in a fixed order: shine comes first, then Down, then Flat. A button that
    // is both down and flat is therefore drawn sunken. Swapping the light and the dark colour in
    // the call to Edge is what turns raised into sunken.
    const bool down = properties_.Boolean("Down", false);
    TRgb face = classic::BtnFace;
    if (shine) {
        if (const formconv::TFormValue* color = properties_.Value("Colors.Color"))
            face = ColorOfValue(*color).value_or(face);
    }
    surface_.FillRect(rect_, face);
    if (shine)
        Edge(surface_, rect_, classic::BtnHighlight, classic::BtnShadow);
    else if (down)
        Edge(surface_, rect_, classic::BtnShadow, classic::BtnHighlight);
    else if (!properties_.Boolean("Flat", false))
        RaisedEdge(surface_, rect_);
    else
        Frame(surface_, rect_, classic::BtnShadow);  // as the designer shows a flat button
    TRect inner = rect_.Inset(S(3));
    const std::string caption = Caption();
    if (properties_.Has("Glyph.Data")) {
        // Without a caption the glyph goes to the middle: with inner 26 wide at scale 1, the left
        // edge moves in by (26 - 16) / 2 = 5. On a button narrower than the glyph the maximum with
        // 0 keeps the box from growing to the left.
        if (caption.empty()) {
            Glyph(inner.Inset(std::max(0, (inner.width - S(16)) / 2), 0, 0, 0), "Glyph.Data", false);
            return;
        }
        Glyph(inner, "Glyph.Data", false);
        inner = inner.Inset(S(18), 0, 0, 0);
    }
    Caption(inner, caption, {THorizontal::Center, TVertical::Middle, true});
}

void TLookPainter::Label()
{
    // The background is filled only when a Color is stored and the label is not transparent.
    // Otherwise what was painted before stays visible behind the text.
    if (!properties_.Boolean("Transparent", false) && properties_.Has("Color"))
        surface_.FillRect(rect_, ColorOr(classic::BtnFace));
    TTextPlacement placement{THorizontal::Left, TVertical::Top, properties_.Boolean("ShowAccelChar", true)};
    const auto alignment = properties_.Word("Alignment").value_or("taLeftJustify");
    if (alignment == "taCenter")
        placement.horizontal = THorizontal::Center;
    else if (alignment == "taRightJustify")
        placement.horizontal = THorizontal::Right;
    const auto layout = properties_.Word("Layout").value_or("tlTop");
    if (layout == "tlCenter")
        placement.vertical = TVertical::Middle;
    else if (layout == "tlBottom")
        placement.vertical = TVertical::Bottom;
    // The text box can differ from the label's rectangle: a border shrinks it, and a self-sizing
    // label gets room for 64 lines. The extra height is given to text at the top only, since text
    // in the middle or at the bottom would move down with the taller box.
    TRect box = rect_;
    if (properties_.Word("BorderStyle").value_or("sbsNone") != "sbsNone") {
        SunkenEdge(surface_, rect_);
        box = rect_.Inset(S(2));
    }
    // A label that sizes itself shows every line, whatever height is stored.
    if (properties_.Boolean("AutoSize", true) && placement.vertical == TVertical::Top)
        box.height = std::max(box.height, font_.LineHeight() * 64);
    CaptionLines(box, Caption(), placement, properties_.Boolean("WordWrap", false));
}

void TLookPainter::Edit()
{
    // A disabled edit takes the button face colour, even if it has a Color of its own.
    surface_.FillRect(rect_, enabled_ ? ColorOr(classic::Window) : classic::BtnFace);
    const bool border = properties_.Word("BorderStyle").value_or("bsSingle") != "bsNone";
    if (border)
        SunkenEdge(surface_, rect_);
    std::string text = properties_.Text("Text", "");
    // PasswordChar may be stored as a number or as text, so both forms are tried. A number 0 means
    // no password and the text stays readable. The mask is an asterisk whatever character is
    // stored, and an empty text stays empty.
    if (const auto password = properties_.Integer("PasswordChar"); password && *password != 0)
        text.assign(text.size(), '*');
    else if (const auto word = properties_.Text("PasswordChar"); word && !word->empty() && text.size())
        text.assign(text.size(), '*');
    // With a border the text keeps clear of the sunken edge on all sides; without one it starts
    // one scaled pixel in and uses the full height.
    const TRect box = rect_.Inset(border ? S(4) : S(1), border ? S(2) : 0, S(2), border ? S(2) : 0);
    Caption(box, text, {THorizontal::Left, TVertical::Middle, false});
}

void TLookPainter::Memo(bool own)
{
    surface_.FillRect(rect_, ColorOr(classic::Window));
    const bool border = properties_.Word("BorderStyle").value_or("bsSingle") != "bsNone";
    TRect inner = border ? rect_.Inset(S(2)) : rect_;
    if (border)
        SunkenEdge(surface_, rect_);
    const auto bars = properties_.Word("ScrollBars").value_or("ssNone");
    const int bar = S(16);
    // Each bar depends only on the ScrollBars word, not on how much text there is. When both are
    // shown, each gives up 16 scaled pixels at its end, and the corner between them is filled
    // separately.
    const bool vertical = bars == "ssVertical" || bars == "ssBoth";
    const bool horizontal = bars == "ssHorizontal" || bars == "ssBoth";
    if (vertical)
        ScrollBar(surface_, {inner.Right() - bar, inner.y, bar, inner.height - (horizontal ? bar : 0)});
    if (horizontal)
        ScrollBar(surface_, {inner.x, inner.Bottom() - bar, inner.width - (vertical ? bar : 0), bar});
    if (vertical && horizontal)
        surface_.FillRect({inner.Right() - bar, inner.Bottom() - bar, bar, bar}, classic::BtnFace);
    // The text area is cut down only after the bars are placed, so the bars stay at the inner
    // border while the text keeps clear of them and of the margins.
    inner = inner.Inset(S(1), 0, vertical ? bar : 0, horizontal ? bar : 0);
    if (own)
        inner = inner.Inset(S(properties_.Integer("EditArea.Margin.Left", 0)),
                            S(properties_.Integer("EditArea.Margin.Top", 0)), 0, 0);
    // The lines are joined with line breaks and the last break is removed, so "a" and "b" give
    // "a\nb" with no empty line at the end. The breaks inside, and so the empty lines between
    // others, are kept.
    std::string text;
    for (const auto& line : properties_.Strings("Lines.Strings"))
        text += line + "\n";
    if (!text.empty())
        text.pop_back();
    surface_.BeginClip(inner);
    // Word wrap is on when not stored, but a horizontal bar turns it off: long lines then run on
    // to the right and the clip cuts them.
    CaptionLines(inner.Inset(S(1), 0, 0, 0), text, {THorizontal::Left, TVertical::Top, false},
                 properties_.Boolean("WordWrap", true) && !horizontal);
    surface_.EndClip();
}

void TLookPainter::CheckMark(const TRect& box, bool radio, bool checked)
{
    // The radio dot is the circle shrunk by a third of its width on each side: a box of 13 gives
    // 13 / 3 = 4 and a dot 5 pixels wide. The disabled state changes only the fill of the square
    // box further down.
    if (radio) {
        surface_.Ellipse(box, classic::Window, classic::BtnShadow, 1);
        if (checked)
            surface_.Ellipse(box.Inset(box.width / 3), classic::WindowText, std::nullopt, 0);
        return;
    }
    surface_.FillRect(box, enabled_ ? classic::Window : classic::BtnFace);
    SunkenEdge(surface_, box);
    if (!checked)
        return;
    // The tick is a short stroke down and a longer one up, each drawn three times, one pixel lower
    // each time, to make it thick. In a box of 13 at the origin, x is 3 and y is 5: the first pass
    // goes from (3, 5) to (5, 7) and up to (11, 3).
    const int x = box.x + box.width / 4;
    const int y = box.y + box.height / 2 - 1;
    for (int dy = 0; dy < 3; ++dy) {
        surface_.Line(x, y + dy, x + 2, y + dy + 2, classic::WindowText);
        surface_.Line(x + 2, y + dy + 2, x + box.width / 2 + 2, y + dy - 2, classic::WindowText);
    }
}

void TLookPainter::Check(bool radio)
{
    if (properties_.Has("Color"))
        surface_.FillRect(rect_, ColorOr(classic::BtnFace));
    const int size = S(13);
    // Alignment tells where the text stands, not the box: taLeftJustify puts the text left and the
    // box at the right edge. The default has the box on the left.
    const bool right = properties_.Word("Alignment").value_or("taRightJustify") == "taLeftJustify";
    const TRect box{right ? rect_.Right() - size : rect_.x, rect_.y + (rect_.height - size) / 2, size, size};
    // Two properties can tell the state, so either one is enough. A State other than cbChecked
    // leaves the mark off unless Checked is true.
    const bool checked = properties_.Boolean("Checked", false) || properties_.Word("State") == "cbChecked";
    CheckMark(box, radio, checked);
    // The text gives up the box's width and a gap of 4 on the side where the box is, at scale 1 a
    // total of 17 pixels.
    const TRect text = right ? rect_.Inset(0, 0, size + S(4), 0) : rect_.Inset(size + S(4), 0, 0, 0);
    CaptionLines(text, Caption(), {THorizontal::Left, TVertical::Middle, true}, properties_.Boolean("WordWrap", false));
}

void TLookPainter::Group(bool radio)
{
    if (properties_.Has("Color"))
        surface_.FillRect(rect_, ColorOr(classic::BtnFace));
    const int lineHeight = font_.LineHeight();
    // The frame starts half a line down, so that its top line runs through the middle of the
    // caption.
    EtchedFrame(surface_, rect_.Inset(0, lineHeight / 2, 0, 0));
    const std::string caption = Caption();
    if (!caption.empty()) {
        // The caption's band is filled to interrupt the frame's top line, so it must be drawn
        // after the frame and before the text. It has 2 scaled pixels to spare on each side of the
        // text, and its width is limited so that 6 of the frame stay visible at either end.
        const int width = surface_.TextWidth(caption, font_) + S(4);
        const TRect band{rect_.x + S(6), rect_.y, std::min(width, std::max(0, rect_.width - S(12))), lineHeight};
        surface_.FillRect(band, ColorOr(classic::BtnFace));
        Caption(band.Inset(S(2), 0, 0, 0), caption, {THorizontal::Left, TVertical::Top, true});
    }
    if (!radio)
        return;
    const auto items = properties_.Strings("Items.Strings");
    if (items.empty())
        return;
    const int columns = std::clamp(properties_.Integer("Columns", 1), 1, 16);
    // Rounded up, so that a partly filled last column has room: 5 items in 2 columns give (5 + 1)
    // / 2 = 3 rows. There is at least one item and one column here, so rows is at least 1 and can
    // be divided by.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    const TRect area = rect_.Inset(S(8), lineHeight + S(2), S(8), S(4));
    const int checked = properties_.Integer("ItemIndex", -1);
    const int rowHeight = std::max(1, area.height / std::max(1, rows));
    const int columnWidth = area.width / columns;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // Items run down a column before the next one starts: with 3 rows, item 4 lands in column
        // 4 / 3 = 1 and row 4 % 3 = 1. The cell's height is limited to about one line, so in a
        // tall group the mark and text stay at the top of their row. An ItemIndex of -1 matches no
        // item.
        const TRect cell{area.x + (i / rows) * columnWidth, area.y + (i % rows) * rowHeight, columnWidth,
                         std::min(rowHeight, std::max(S(17), lineHeight))};
        const int size = S(12);
        CheckMark({cell.x, cell.y + (cell.height - size) / 2, size, size}, true, i == checked);
        Caption(cell.Inset(size + S(4), 0, 0, 0), items[i], {THorizontal::Left, TVertical::Middle, true});
    }
}

void TLookPainter::Panel()
{
    surface_.FillRect(rect_, ColorOr(classic::BtnFace));
    // edge is the rectangle still free. Each ring drawn takes its width off, and what is left at
    // the end holds the caption, so the border and the bevels must be drawn from the outside in.
    TRect edge = rect_;
    if (properties_.Word("BorderStyle").value_or("bsNone") == "bsSingle") {
        SunkenEdge(surface_, edge);
        edge = edge.Inset(S(2));
    }
    // At least one pixel, even if the stored width is 0 or a small scale rounds it away; only
    // bvNone leaves a bevel out.
    const int bevel = std::max(1, S(properties_.Integer("BevelWidth", 1)));
    auto drawBevel = [&](std::string_view kind) {
        if (kind == "bvNone")
            return;
        // A word other than bvNone and bvLowered is drawn raised. The lambda holds edge by
        // reference and moves it in one pixel per ring.
        const bool raised = kind != "bvLowered";
        for (int i = 0; i < bevel; ++i) {
            Edge(surface_, edge, raised ? classic::BtnHighlight : classic::BtnShadow,
                 raised ? classic::BtnShadow : classic::BtnHighlight);
            edge = edge.Inset(1);
        }
    };
    // With BevelWidth 2, BorderWidth 3 and both bevels set at scale 1, the outer bevel takes 2
    // pixels, the border 3 and the inner bevel 2, so the caption's area begins 7 pixels in. When
    // not stored, the outer bevel is raised and the inner one absent.
    drawBevel(properties_.Word("BevelOuter").value_or("bvRaised"));
    edge = edge.Inset(S(properties_.Integer("BorderWidth", 0)));
    drawBevel(properties_.Word("BevelInner").value_or("bvNone"));
    if (!properties_.Boolean("ShowCaption", true))
        return;
    TTextPlacement placement{THorizontal::Center, TVertical::Middle, true};
    const auto alignment = properties_.Word("Alignment").value_or("taCenter");
    if (alignment == "taLeftJustify")
        placement.horizontal = THorizontal::Left;
    else if (alignment == "taRightJustify")
        placement.horizontal = THorizontal::Right;
    Caption(edge.Inset(S(2), 0, S(2), 0), Caption(), placement);
}

void TLookPainter::List(bool checks)
{
    surface_.FillRect(rect_, ColorOr(classic::Window));
    SunkenEdge(surface_, rect_);
    const TRect inner = rect_.Inset(S(3), S(2), S(2), S(2));
    // A stored ItemHeight can make the rows taller but never lower than a line of the font.
    const int itemHeight = std::max(font_.LineHeight(), S(properties_.Integer("ItemHeight", 0)));
    const int index = properties_.Integer("ItemIndex", -1);
    int y = inner.y;
    surface_.BeginClip(inner);
    int i = 0;
    for (const auto& item : properties_.Strings("Items.Strings")) {
        // Rows below the box are not drawn; a row that is partly inside is cut by the clip.
        if (y >= inner.Bottom())
            break;
        TRect row{inner.x, y, inner.width, itemHeight};
        // The mark is drawn empty for each item. Taking its place off the row before the selection
        // is filled keeps the highlight beside the mark and not beneath it.
        if (checks) {
            CheckMark({row.x, row.y + (row.height - S(13)) / 2, S(13), S(13)}, false, false);
            row = row.Inset(S(16), 0, 0, 0);
        }
        // The selected item is written straight to the surface in white, not through Caption, so
        // it keeps that look in a disabled list too.
        if (i == index) {
            surface_.FillRect(row, classic::Highlight);
            TFontDescription selected = font_;
            selected.color = TRgb{0xFFFFFF};
            surface_.Text(row.Inset(S(1), 0, 0, 0), item, selected, {});
        } else {
            Caption(row.Inset(S(1), 0, 0, 0), item, {});
        }
        y += itemHeight;
        ++i;
    }
    surface_.EndClip();
}

void TLookPainter::Combo()
{
    surface_.FillRect(rect_, ColorOr(classic::Window));
    SunkenEdge(surface_, rect_);
    const TRect inner = rect_.Inset(S(2));
    // The button never gets wider than the space inside the border, so a very narrow combo box
    // does not draw it past its left edge.
    const int button = std::min(S(16), inner.width);
    ArrowButton(surface_, {inner.Right() - button, inner.y, button, inner.height}, TArrow::Down);
    std::string text = properties_.Text("Text", "");
    const auto items = properties_.Strings("Items.Strings");
    const int index = properties_.Integer("ItemIndex", -1);
    // An ItemIndex within the list takes the place of the stored Text. With -1 or an index past
    // the end, Text stays.
    if (index >= 0 && index < static_cast<int>(items.size()))
        text = items[index];
    Caption(inner.Inset(S(2), 0, button, 0), text, {});
}

void TLookPainter::PageControl()
{
    const int tabRow = std::max(S(18), font_.LineHeight() + S(7));
    const TRect page = rect_.Inset(0, tabRow, 0, 0);
    surface_.FillRect(page, classic::BtnFace);
    RaisedEdge(surface_, page);
    const auto active = properties_.Word("ActivePage");
    // The tabs come from two sources: the strings stored on the control itself, then the captions
    // of its visible tab sheets. TabIndex is the starting choice, and a matching sheet replaces it
    // below.
    std::vector<std::string> tabs = properties_.Strings("Tabs.Strings");
    int activeTab = properties_.Integer("TabIndex", 0);
    bool first = true;
    for (const int index : object_.children) {
        const TLaidObject& child = layout_.objects[index];
        if (child.look != TLook::TabSheet)
            continue;
        const TObjectProperties sheet(*child.object, *layout_.codePage);
        if (!sheet.Boolean("TabVisible", true))
            continue;
        // The size before push_back is the index this sheet's tab is about to get. With ActivePage
        // stored, only the sheet of that name becomes active; without it, the first visible sheet
        // does. Hidden sheets are skipped earlier and so do not count.
        if (active ? child.object->name == *active : first)
            activeTab = static_cast<int>(tabs.size());
        first = false;
        tabs.push_back(sheet.Text("Caption", child.object->name));
    }
    int x = rect_.x + S(2);
    for (int i = 0; i < static_cast<int>(tabs.size()) && x < rect_.Right(); ++i) {
        const int width = surface_.TextWidth(tabs[i], font_) + S(12);
        const bool selected = i == activeTab;
        // The selected tab stands 2 scaled pixels higher and reaches one pixel into the page,
        // which covers the page's top edge and joins the two. With a tab row of 20 at scale 1 it
        // is 21 high, while the others start 2 lower and are 18 high. The page must therefore be
        // drawn first.
        TRect tab{x, rect_.y + (selected ? 0 : S(2)), width, tabRow - (selected ? 0 : S(2)) + (selected ? 1 : 0)};
        // Negative insets widen the selected tab on both sides. x still advances by the plain
        // width, so its neighbours keep their places.
        if (selected)
            tab = tab.Inset(-S(2), 0, -S(2), 0);
        surface_.FillRect(tab, classic::BtnFace);
        surface_.FillRect({tab.x, tab.y, 1, tab.height}, classic::BtnHighlight);
        surface_.FillRect({tab.x, tab.y, tab.width - 1, 1}, classic::BtnHighlight);
        surface_.FillRect({tab.Right() - 2, tab.y + 1, 1, tab.height - 1}, classic::BtnShadow);
        surface_.FillRect({tab.Right() - 1, tab.y + 1, 1, tab.height - 1}, classic::DkShadow);
        Caption(tab.Inset(0, S(2), 0, 0), tabs[i], {THorizontal::Center, TVertical::Middle, true});
        x += width;
    }
}

void TLookPainter::StatusBar()
{
    surface_.FillRect(rect_, ColorOr(classic::BtnFace));
    const TRect inner = rect_.Inset(0, S(2), 0, 0);
    // Without a Panels property the bar is drawn as one simple panel, just as when SimplePanel is
    // set.
    if (properties_.Boolean("SimplePanel", false) || !properties_.Has("Panels")) {
        Edge(surface_, inner, classic::BtnShadow, classic::BtnHighlight);
        Caption(inner.Inset(S(3), 0, 0, 0), properties_.Text("SimpleText", ""), {});
        return;
    }
    const formconv::TFormValue* panels = properties_.Value("Panels");
    int x = inner.x;
    if (panels->Tag() != formconv::tgCollection)
        return;
    const auto& items = panels->Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        // A collection item has properties but is not a form object, so they are put into a
        // temporary one that TObjectProperties can read. It is declared before the reader and so
        // outlives it.
        formconv::TFormObject item;
        item.properties = items[i].properties;
        const TObjectProperties panel(item, *layout_.codePage);
        const bool last = i + 1 == items.size();
        // The last panel takes all the space left, whatever width it stores. In a bar 200 wide at
        // scale 1, with panels of 80 and 50, the first covers 0 to 80, the gap is 2, and the
        // second runs from 82 to 200.
        const int width = last ? inner.Right() - x : S(panel.Integer("Width", 50));
        const TRect box{x, inner.y, std::min(width, std::max(0, inner.Right() - x)), inner.height};
        if (panel.Word("Bevel").value_or("pbLowered") != "pbNone")
            Edge(surface_, box, classic::BtnShadow, classic::BtnHighlight);
        Caption(box.Inset(S(3), 0, S(2), 0), panel.Text("Text", ""), {});
        x += width + S(2);
        if (x >= inner.Right())
            break;
    }
}

void TLookPainter::ToolBar()
{
    surface_.FillRect(rect_, ColorOr(classic::BtnFace));
    // When EdgeBorders is not stored, the top line is drawn; a stored set must contain ebTop for
    // it.
    if (properties_.Has("EdgeBorders") && !properties_.SetHas("EdgeBorders", "ebTop"))
        return;
    surface_.FillRect({rect_.x, rect_.y, rect_.width, 1}, classic::BtnShadow);
    surface_.FillRect({rect_.x, rect_.y + 1, rect_.width, 1}, classic::BtnHighlight);
}

void TLookPainter::ToolButton()
{
    const auto style = properties_.Word("Style").value_or("tbsButton");
    // Separators and dividers get the same two-pixel groove in the middle and need nothing from
    // the tool bar.
    if (style == "tbsSeparator" || style == "tbsDivider") {
        const int x = rect_.x + rect_.width / 2 - 1;
        surface_.FillRect({x, rect_.y + S(2), 1, std::max(0, rect_.height - S(4))}, classic::BtnShadow);
        surface_.FillRect({x + 1, rect_.y + S(2), 1, std::max(0, rect_.height - S(4))}, classic::BtnHighlight);
        return;
    }
    // Flat and ShowCaptions belong to the tool bar, so they are read from the parent.
    // object_.parent must be a valid index into layout_.objects here.
    const TLaidObject& bar = layout_.objects[object_.parent];
    const TObjectProperties toolBar(*bar.object, *layout_.codePage);
    if (properties_.Boolean("Down", false))
        Edge(surface_, rect_, classic::BtnShadow, classic::BtnHighlight);
    else if (!toolBar.Boolean("Flat", false))
        Edge(surface_, rect_, classic::BtnHighlight, classic::BtnShadow);
    const bool captions = toolBar.Boolean("ShowCaptions", false);
    const int image = properties_.Integer("ImageIndex", -1);
    TRect inner = rect_.Inset(S(3));
    // The button's image is shown as an empty frame, at the top if a caption follows and in the
    // middle otherwise. inner is then cut to what lies below the icon.
    if (image >= 0) {
        const int size = std::min({S(16), inner.width, inner.height});
        const TRect icon{inner.x + (inner.width - size) / 2, captions ? inner.y : inner.y + (inner.height - size) / 2,
                         size, size};
        Frame(surface_, icon, classic::BtnShadow);
        inner = inner.Inset(0, captions ? size : inner.height, 0, 0);
    }
    // A button without an image shows its caption even if the tool bar has captions off, so that
    // it is not left blank.
    if (captions || image < 0)
        Caption(inner, Caption(), {THorizontal::Center, TVertical::Middle, true});
}

void TLookPainter::Image()
{
    const formconv::TFormValue* data = properties_.Value("Picture.Data");
    const auto image = data && data->Tag() == formconv::tgBinary ? ImageOfPictureData(data->Bytes()) : std::nullopt;
    // There are three results: no picture read gives an outline only, a picture that cannot be
    // drawn gives a frame with its kind as text, and a drawable one is painted.
    if (!image) {
        Edge(surface_, rect_, classic::BtnShadow, classic::BtnShadow);
        return;
    }
    if (!image->Drawable()) {
        Frame(surface_, rect_, classic::BtnShadow);
        CaptionLines(rect_.Inset(S(2)), image->kind, {THorizontal::Center, TVertical::Middle, false}, true);
        return;
    }
    TRect target = rect_;
    // Without Stretch the picture keeps its own scaled size. Center can move it by a negative
    // amount: a picture 160 wide in a control 100 wide moves by -30, and the clip shows its middle
    // part.
    if (!properties_.Boolean("Stretch", false) && image->width > 0) {
        target = {rect_.x, rect_.y, S(image->width), S(image->height)};
        if (properties_.Boolean("Center", false))
            target = target.Moved((rect_.width - target.width) / 2, (rect_.height - target.height) / 2);
    }
    surface_.BeginClip(rect_);
    surface_.Image(target, *image);
    surface_.EndClip();
}

void TLookPainter::Shape()
{
    const auto shape = properties_.Word("Shape").value_or("stRectangle");
    // White fill and a black pen are the defaults, and a stored colour that cannot be read keeps
    // them. The clear styles are tested after the colours, so they win over a stored colour; an
    // empty optional then means not drawn.
    std::optional<TRgb> fill = TRgb{0xFFFFFF};
    if (const formconv::TFormValue* color = properties_.Value("Brush.Color"))
        fill = ColorOfValue(*color).value_or(*fill);
    if (properties_.Word("Brush.Style") == "bsClear")
        fill.reset();
    std::optional<TRgb> pen = TRgb{0x000000};
    if (const formconv::TFormValue* color = properties_.Value("Pen.Color"))
        pen = ColorOfValue(*color).value_or(*pen);
    if (properties_.Word("Pen.Style") == "psClear")
        pen.reset();
    const int penWidth = std::max(1, S(properties_.Integer("Pen.Width", 1)));
    TRect box = rect_;
    // These shapes use the largest square that fits, in the middle: in 60 by 40 the side is 40 and
    // the left edge moves in by 10.
    if (shape == "stSquare" || shape == "stRoundSquare" || shape == "stCircle") {
        const int side = std::min(box.width, box.height);
        box = {box.x + (box.width - side) / 2, box.y + (box.height - side) / 2, side, side};
    }
    if (shape == "stEllipse" || shape == "stCircle") {
        surface_.Ellipse(box, fill, pen, penWidth);
        return;
    }
    // The remaining shapes, rounded ones included, are drawn as plain rectangles. A thick pen is a
    // set of frames, each one pixel further in, so it never reaches outside the box.
    if (fill)
        surface_.FillRect(box, *fill);
    if (pen) {
        for (int i = 0; i < penWidth; ++i)
            Frame(surface_, box.Inset(i), *pen);
    }
}

void TLookPainter::Bevel()
{
    // Raised and lowered differ only in the order of the two colours; the shapes below use first
    // and second without caring which is light.
    const bool raised = properties_.Word("Style").value_or("bsLowered") == "bsRaised";
    const TRgb first = raised ? classic::BtnHighlight : classic::BtnShadow;
    const TRgb second = raised ? classic::BtnShadow : classic::BtnHighlight;
    const auto shape = properties_.Word("Shape").value_or("bsBox");
    const TRect r = rect_;
    if (shape == "bsBox") {
        Edge(surface_, r, first, second);
    } else if (shape == "bsFrame") {
        // Two frames, offset by one pixel to the right and down, lie beside each other as a light
        // and a dark line and form a groove or a ridge. The second is drawn over the first where
        // they cross.
        Frame(surface_, r.Inset(0, 0, 1, 1), first);
        Frame(surface_, r.Inset(1, 1, 0, 0), second);
    } else if (shape == "bsTopLine") {
        surface_.FillRect({r.x, r.y, r.width, 1}, first);
        surface_.FillRect({r.x, r.y + 1, r.width, 1}, second);
    } else if (shape == "bsBottomLine") {
        surface_.FillRect({r.x, r.Bottom() - 2, r.width, 1}, first);
        surface_.FillRect({r.x, r.Bottom() - 1, r.width, 1}, second);
    } else if (shape == "bsLeftLine") {
        surface_.FillRect({r.x, r.y, 1, r.height}, first);
        surface_.FillRect({r.x + 1, r.y, 1, r.height}, second);
    } else if (shape == "bsRightLine") {
        surface_.FillRect({r.Right() - 2, r.y, 1, r.height}, first);
        surface_.FillRect({r.Right() - 1, r.y, 1, r.height}, second);
    }
}

void TLookPainter::ScrollBox()
{
    surface_.FillRect(rect_, ColorOr(classic::BtnFace));
    // The border is on when BorderStyle is not stored, unlike in Panel, where the default is none.
    if (properties_.Word("BorderStyle").value_or("bsSingle") == "bsSingle")
        SunkenEdge(surface_, rect_);
}

void TLookPainter::Progress()
{
    Edge(surface_, rect_, classic::BtnShadow, classic::BtnHighlight);
    const TRect inner = rect_.Inset(S(1));
    surface_.FillRect(inner, classic::BtnFace);
    const int min = properties_.Integer("Min", 0);
    const int max = properties_.Integer("Max", 100);
    // std::clamp needs its lower bound to be no greater than its upper one, hence the inner
    // maximum for a form that stores Max below Min. Such a range, or an empty one, ends at the
    // next test and leaves the bar empty, which also keeps the division below from having a
    // divisor of 0.
    const int position = std::clamp(properties_.Integer("Position", 0), min, std::max(min, max));
    if (max <= min)
        return;
    const double part = static_cast<double>(position - min) / (max - min);
    const bool vertical = properties_.Word("Orientation") == "pbVertical";
    // The done part is found by cutting off the rest: at position 25 of 0 to 100, an inner width
    // of 200 loses 150 on the right and 50 remain. A vertical bar loses its rest at the top and so
    // fills from the bottom.
    const TRect done = vertical ? inner.Inset(0, static_cast<int>(inner.height * (1 - part)), 0, 0)
                                : inner.Inset(0, 0, static_cast<int>(inner.width * (1 - part)), 0);
    surface_.FillRect(done.Inset(S(1)), classic::Highlight);
}

void TLookPainter::TrackBar()
{
    const int min = properties_.Integer("Min", 0);
    const int max = properties_.Integer("Max", 10);
    const int position = std::clamp(properties_.Integer("Position", 0), min, std::max(min, max));
    const TRect channel{rect_.x + S(8), rect_.y + S(8), std::max(0, rect_.width - S(16)), S(4)};
    SunkenEdge(surface_, channel);
    // At least 1, because both the thumb and the ticks divide by it; an empty range puts the thumb
    // at the channel's left end.
    const int span = std::max(1, max - min);
    // In a control 100 wide at x 0 and scale 1, the channel starts at 8 and is 84 wide. Position 5
    // of 0 to 10 gives 8 + 84 * 5 / 10 = 50, and the thumb, 11 wide, starts at 45 to be centred on
    // it.
    const int x = channel.x + (channel.width * (position - min)) / span;
    const TRect thumb{x - S(5), rect_.y + S(2), S(11), S(18)};
    surface_.FillRect(thumb, classic::BtnFace);
    RaisedEdge(surface_, thumb);
    // One tick per unit, both ends included, so a span of 10 has 11 ticks. Above 100 units none
    // are drawn.
    for (int tick = 0; tick <= span && span <= 100; ++tick) {
        const int tx = channel.x + (channel.width * tick) / span;
        surface_.FillRect({tx, rect_.y + S(24), 1, S(3)}, classic::WindowText);
    }
}

void TLookPainter::Grid()
{
    surface_.FillRect(rect_, ColorOr(classic::Window));
    SunkenEdge(surface_, rect_);
    const TRect inner = rect_.Inset(S(2));
    // A title and a width in picture pixels for each column; grids without described columns have
    // empty titles.
    std::vector<std::pair<std::string, int>> columns;
    const int defaultWidth = S(properties_.Integer("DefaultColWidth", 64));
    // The row height must be at least 1, or y would not advance and the loop would draw rows on
    // the same spot until rowCount ran out.
    const int rowHeight = std::max(1, S(properties_.Integer("DefaultRowHeight", 24)));
    const formconv::TFormValue* described = properties_.Value("Columns");
    // A Columns collection means a grid with titles: one title row, one narrow fixed column at the
    // left, and the described columns after it. Otherwise the grid is built from the stored
    // counts.
    const bool titled = described && described->Tag() == formconv::tgCollection;
    int fixedColumns = properties_.Integer("FixedCols", 1);
    int fixedRows = properties_.Integer("FixedRows", 1);
    if (titled) {
        fixedRows = 1;
        fixedColumns = 0;
        columns.emplace_back("", S(11));
        for (const auto& item : described->Items()) {
            formconv::TFormObject column;
            column.properties = item.properties;
            const TObjectProperties p(column, *layout_.codePage);
            // The title falls back to the field's name, and to an empty text if that is absent
            // too.
            columns.emplace_back(p.Text("Title.Caption", p.Text("FieldName", "")), S(p.Integer("Width", 64)));
        }
        fixedColumns = 1;
    } else {
        const int count = std::clamp(properties_.Integer("ColCount", 5), 0, 1000);
        for (int i = 0; i < count; ++i)
            columns.emplace_back("", defaultWidth);
    }
    // For a titled grid 1000 is only an upper limit, since the loop leaves earlier. The limits on
    // stored counts bound the column list and the loop whatever number the form holds.
    const int rowCount = titled ? 1000 : std::clamp(properties_.Integer("RowCount", 5), 0, 100000);
    surface_.BeginClip(inner);
    int y = inner.y;
    for (int row = 0; row < rowCount && y < inner.Bottom(); ++row) {
        int x = inner.x;
        for (int c = 0; c < static_cast<int>(columns.size()) && x < inner.Right(); ++c) {
            const TRect cell{x, y, columns[c].second, rowHeight};
            // Fixed cells get a raised button face. The others get only a right and a bottom line,
            // so neighbouring cells share one line instead of drawing two.
            if (row < fixedRows || c < fixedColumns) {
                surface_.FillRect(cell, classic::BtnFace);
                Edge(surface_, cell, classic::BtnHighlight, classic::BtnShadow);
                if (row == 0 && titled)
                    Caption(cell.Inset(S(2), 0, S(2), 0), columns[c].first, {});
            } else {
                surface_.FillRect({cell.Right() - 1, cell.y, 1, cell.height}, TRgb{0xC0C0C0});
                surface_.FillRect({cell.x, cell.Bottom() - 1, cell.width, 1}, TRgb{0xC0C0C0});
            }
            x += cell.width;
        }
        // A titled grid stops after the title row and one row below it; the space beneath keeps
        // the background.
        if (titled && row >= 1)
            break;
        y += rowHeight;
    }
    surface_.EndClip();
}

void TLookPainter::ListView()
{
    surface_.FillRect(rect_, ColorOr(classic::Window));
    SunkenEdge(surface_, rect_);
    const TRect inner = rect_.Inset(S(2));
    // Only the report view has column headers; in the other views the box stays empty.
    if (properties_.Word("ViewStyle").value_or("vsIcon") != "vsReport")
        return;
    const formconv::TFormValue* columns = properties_.Value("Columns");
    if (!columns || columns->Tag() != formconv::tgCollection)
        return;
    const int height = font_.LineHeight() + S(6);
    surface_.BeginClip(inner);
    int x = inner.x;
    for (const auto& item : columns->Items()) {
        formconv::TFormObject column;
        column.properties = item.properties;
        const TObjectProperties p(column, *layout_.codePage);
        const TRect cell{x, inner.y, S(p.Integer("Width", 50)), height};
        surface_.FillRect(cell, classic::BtnFace);
        Edge(surface_, cell, classic::BtnHighlight, classic::BtnShadow);
        Caption(cell.Inset(S(4), 0, S(2), 0), p.Text("Caption", ""), {});
        x = cell.Right();
    }
    // The header row goes on to the right border as one blank section, so that it does not end at
    // the last column.
    if (x < inner.Right()) {
        const TRect rest{x, inner.y, inner.Right() - x, height};
        surface_.FillRect(rest, classic::BtnFace);
        Edge(surface_, rest, classic::BtnHighlight, classic::BtnShadow);
    }
    surface_.EndClip();
}

void TLookPainter::TreeView()
{
    // Only the empty sunken box is drawn; stored nodes are not read.
    surface_.FillRect(rect_, ColorOr(classic::Window));
    SunkenEdge(surface_, rect_);
}

void TLookPainter::Tile()
{
    surface_.FillRect(rect_, classic::BtnFace);
    RaisedEdge(surface_, rect_);
    // Tiles share one small font whatever the object stores, so a copy is changed and font_ stays
    // as it is.
    TFontDescription small = font_;
    small.name = "MS Sans Serif";
    small.height = std::max(1, S(9));
    small.bold = small.italic = small.underline = small.strikeOut = false;
    small.color = classic::WindowText;
    // The first four characters of the class name, without its leading T, mark the tile:
    // TOpenDialog gives "Open". A class named just "T" keeps its letter.
    std::string_view kind = object_.object->className.View();
    if (kind.size() > 1 && kind[0] == 'T')
        kind.remove_prefix(1);
    surface_.BeginClip(rect_.Inset(S(2)));
    surface_.Text(rect_.Inset(S(2)), kind.substr(0, 4), small, {THorizontal::Center, TVertical::Middle, false});
    surface_.EndClip();
    const std::string& name = object_.object->name;
    if (!name.empty()) {
        // The name stands below the tile, outside rect_, so it is drawn after the clip has ended.
        // It is centred on the tile even when wider: a width of 60 under a tile of 28 starts 16
        // pixels left of it.
        const int width = surface_.TextWidth(name, small) + S(4);
        surface_.Text({rect_.x + (rect_.width - width) / 2, rect_.Bottom() + S(1), width, small.LineHeight()}, name,
                      small, {THorizontal::Center, TVertical::Top, false});
    }
}

void TLookPainter::Other()
{
    // An object with no look of its own gets a frame with its name and class, as in "Gauge1:
    // TGauge", or the class alone if it has no name. The text wraps inside the frame and is not
    // greyed when the object is disabled.
    if (properties_.Has("Color"))
        surface_.FillRect(rect_, ColorOr(classic::BtnFace));
    Frame(surface_, rect_, classic::BtnShadow);
    const std::string& name = object_.object->name;
    const std::string text = (name.empty() ? std::string() : name + ": ") + object_.object->className.Text();
    TFontDescription font = font_;
    font.color = classic::WindowText;
    surface_.BeginClip(rect_.Inset(S(1)));
    TextBlock(surface_, rect_.Inset(S(3)), TextLines(surface_, text, font, rect_.width - S(6), true), font,
              {THorizontal::Left, TVertical::Top, false});
    surface_.EndClip();
}

void TLookPainter::Paint()
{
    // The tile test comes before the look, so an object laid out as a tile is drawn as one
    // whatever its look says.
    if (object_.tile) {
        Tile();
        return;
    }
    // Forms and frames draw nothing here. There is no default case, so a value added to TLook
    // paints nothing until it gets a case of its own.
    switch (object_.look) {
    case TLook::Form:
    case TLook::Frame:
        break;
    case TLook::Button:
    case TLook::BitButton: Button(); break;
    case TLook::SpeedButton: SpeedButton(false); break;
    case TLook::ShineButton: SpeedButton(true); break;
    case TLook::Label: Label(); break;
    case TLook::Edit: Edit(); break;
    case TLook::Memo: Memo(false); break;
    case TLook::ExtMemo: Memo(true); break;
    case TLook::CheckBox: Check(false); break;
    case TLook::RadioButton: Check(true); break;
    case TLook::GroupBox: Group(false); break;
    case TLook::RadioGroup: Group(true); break;
    case TLook::Panel: Panel(); break;
    case TLook::ListBox: List(false); break;
    case TLook::CheckListBox: List(true); break;
    case TLook::ComboBox: Combo(); break;
    case TLook::PageControl: PageControl(); break;
    case TLook::TabSheet: surface_.FillRect(rect_, ColorOr(classic::BtnFace)); break;
    case TLook::StatusBar: StatusBar(); break;
    case TLook::ToolBar: ToolBar(); break;
    case TLook::ToolButton: ToolButton(); break;
    case TLook::Image: Image(); break;
    case TLook::Shape: Shape(); break;
    case TLook::Bevel: Bevel(); break;
    case TLook::Splitter: surface_.FillRect(rect_, ColorOr(classic::BtnFace)); break;
    case TLook::ScrollBox: ScrollBox(); break;
    case TLook::ProgressBar: Progress(); break;
    case TLook::TrackBar: TrackBar(); break;
    case TLook::Grid: Grid(); break;
    case TLook::ListView: ListView(); break;
    case TLook::TreeView: TreeView(); break;
    case TLook::Other: Other(); break;
    }
}

}  // namespace

// The entry point for the caller: one object, one short-lived painter. The object should belong to
// the given layout, because page controls and tool buttons look up their children or parent in it
// by index.
void PaintLook(TPictureSurface& surface, const TFormLayout& layout, const TLaidObject& object)
{
    TLookPainter(surface, layout, object).Paint();
}

}  // namespace formpicture
