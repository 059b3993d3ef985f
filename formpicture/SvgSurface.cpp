/*
 * Writes a form's picture as one SVG document by appending to a single string. RenderSvg writes
 * the header and title, lets PaintForm drive the surface, and closes the document; the surface
 * appends to the same string, so the order of calls is the order of the output and of the
 * painting. Objects and clips become nested groups, which must be closed in reverse order. Text is
 * escaped through AppendXmlText, whether it comes from the surface or from RenderSvg. Lines and
 * ellipses use doubled coordinates under a scale of one half, so half pixels can be written as
 * whole numbers.
 */
#include "SvgSurface.h"

#include "FormPainter.h"

#include <algorithm>
#include <charconv>

namespace formpicture {
namespace {

constexpr char Base64Digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes three bytes at a time as 24 bits and writes them as four digits of six bits. The one or
// two bytes left over are padded with '=': "M" gives "TQ==" and "Ma" gives "TWE=".
void AppendBase64(std::string_view bytes, std::string& out)
{
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // Through unsigned char, because a negative char would set the high bits and index outside
        // the digits.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += Base64Digits[v >> 18];
        out += Base64Digits[(v >> 12) & 63];
        out += Base64Digits[(v >> 6) & 63];
        out += Base64Digits[v & 63];
    }
    if (i + 1 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        out += Base64Digits[v >> 18];
        out += Base64Digits[(v >> 12) & 63];
        out += "==";
    } else if (i + 2 == bytes.size()) {
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += Base64Digits[v >> 18];
        out += Base64Digits[(v >> 12) & 63];
        out += Base64Digits[(v >> 6) & 63];
        out += '=';
    }
}

// An estimate in parts of the em: the picture is drawn where its fonts are
// not at hand to measure.
int CharacterWidth(unsigned char c, int em)
{
    // The result is in hundredths of a pixel, so that a whole line is summed before it is rounded:
    // a small 'e' at height 11 is 583, or 5.83 pixels.
    static constexpr std::string_view Narrow = "iljtfI.,:;'|!()[] ";
    static constexpr std::string_view Wide = "mwMW@";
    if (Narrow.find(static_cast<char>(c)) != std::string_view::npos)
        return em * 30;
    if (Wide.find(static_cast<char>(c)) != std::string_view::npos)
        return em * 85;
    if (c >= 'A' && c <= 'Z')
        return em * 66;
    return em * 53;
}

// The length of the well-formed UTF-8 character at the start, or 0.
std::size_t Utf8Length(std::string_view text)
{
    // The text must not be empty. ASCII gives 0 as well, so callers handle it first. C0 and C1
    // could only start overlong forms, and leads from F5 up lie beyond Unicode.
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return 0;
    }
    const auto second = static_cast<unsigned char>(text[1]);
    // The second byte decides the remaining bad forms: overlong after E0 and F0, surrogates after
    // ED, and values above U+10FFFF after F4.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second >= 0x90))
        return 0;
    return length;
}

}  // namespace

// Names come as the form stores them: a byte that is no UTF-8 becomes
// U+FFFD and a control character a blank, so the document stays well formed.
void AppendXmlText(std::string_view text, std::string& out)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        switch (c) {
        // The continue belongs to the for loop, so an escaped character skips the byte checks
        // below.
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"': out += "&quot;"; continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        // Tabs and line breaks become blanks too.
        if (byte < 0x20) {
            out += ' ';
        } else if (byte < 0x80) {
            out += c;
        } else if (const std::size_t length = Utf8Length(text.substr(i))) {
            out.append(text.substr(i, length));
            // The loop's own step takes the last byte.
            i += length - 1;
        } else {
            // U+FFFD in UTF-8. Only one byte is consumed, so a character cut off after two of its
            // three bytes gives two of them.
            out += "\xEF\xBF\xBD";
        }
    }
}

void TSvgSurface::Number(int value)
{
    // Room for any 32-bit int, whose longest form has 11 characters with its sign. The number is
    // written without a terminating zero, hence the explicit end.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out_.append(digits, result.ptr);
}

void TSvgSurface::Color(TRgb color)
{
    static constexpr char Hex[] = "0123456789abcdef";
    out_ += '#';
    // Six digits from the highest of the 24 bits down: 0x0A246A becomes #0a246a. Leading zeros are
    // kept, which the format needs.
    for (int shift = 20; shift >= 0; shift -= 4)
        out_ += Hex[(color.value >> shift) & 15];
}

void TSvgSurface::Escaped(std::string_view text)
{
    AppendXmlText(text, out_);
}

// Opens a group that EndObject must close. The path serves as its id, and the bounds are written
// as x, y, width and height, in the client coordinates of the layout.
void TSvgSurface::BeginObject(const TLaidObject& object)
{
    out_ += "<g id=\"";
    Escaped(object.path);
    out_ += "\" data-class=\"";
    Escaped(object.object->className.View());
    out_ += "\" data-bounds=\"";
    Number(object.bounds.x);
    out_ += ' ';
    Number(object.bounds.y);
    out_ += ' ';
    Number(object.bounds.width);
    out_ += ' ';
    Number(object.bounds.height);
    out_ += '"';
    if (object.tile)
        out_ += " data-nonvisual=\"true\"";
    if (object.visibility == TVisibility::Hidden)
        out_ += " visibility=\"hidden\"";
    else if (object.visibility == TVisibility::Dimmed && object.parent >= 0)
        out_ += " opacity=\"0.4\"";
    out_ += ">\n";
}

void TSvgSurface::EndObject()
{
    out_ += "</g>\n";
}

void TSvgSurface::BeginClip(const TRect& rect)
{
    // Ids must be unique in the document, so the counter only goes up and EndClip does not lower
    // it.
    ++clips_;
    out_ += "<clipPath id=\"clip";
    Number(clips_);
    out_ += "\"><rect x=\"";
    Number(rect.x);
    out_ += "\" y=\"";
    Number(rect.y);
    out_ += "\" width=\"";
    Number(rect.width);
    out_ += "\" height=\"";
    Number(rect.height);
    // The group refers to the path just written. Inside another clip's group both apply, so a
    // child is cut at its ancestors' edges as well.
    out_ += "\"/></clipPath><g clip-path=\"url(#clip";
    Number(clips_);
    out_ += ")\">\n";
}

void TSvgSurface::EndClip()
{
    // The same tag as in EndObject: a call in the wrong order would close the other's group
    // without any error.
    out_ += "</g>\n";
}

void TSvgSurface::FillRect(const TRect& rect, TRgb color)
{
    if (rect.Empty())
        return;
    out_ += "<rect x=\"";
    Number(rect.x);
    out_ += "\" y=\"";
    Number(rect.y);
    out_ += "\" width=\"";
    Number(rect.width);
    out_ += "\" height=\"";
    Number(rect.height);
    out_ += "\" fill=\"";
    Color(color);
    out_ += "\"/>\n";
}

void TSvgSurface::Line(int x1, int y1, int x2, int y2, TRgb color)
{
    // Through the pixels' centres, ending half a pixel short of the end.
    const auto half = [](int from, int to) { return to > from ? -1 : to < from ? 1 : 0; };
    out_ += "<path d=\"M";
    Number(2 * x1 + 1);
    out_ += ' ';
    Number(2 * y1 + 1);
    out_ += 'L';
    // From 0,0 to 4,0 the path is M1 1L8 1, which after the scale runs from x 0.5 to 4 at y 0.5.
    // The stroke width of 2 is likewise one pixel.
    Number(2 * x2 + 1 + half(x1, x2));
    out_ += ' ';
    Number(2 * y2 + 1 + half(y1, y2));
    out_ += "\" transform=\"scale(0.5)\" stroke-width=\"2\" fill=\"none\" stroke=\"";
    Color(color);
    out_ += "\"/>\n";
}

void TSvgSurface::Ellipse(const TRect& rect, std::optional<TRgb> fill, std::optional<TRgb> pen, int penWidth)
{
    if (rect.Empty())
        return;
    // The stroke lies half on each side of the outline, so the radii shrink by half the pen to
    // keep it inside the rectangle. For a width of 10 and a pen of 1, rx is 9, or 4.5 pixels, and
    // half the pen makes it 5.
    const int inset = pen ? penWidth : 0;
    out_ += "<ellipse cx=\"";
    // Twice the centre, x + width / 2, so an odd width loses nothing to rounding.
    Number(2 * rect.x + rect.width);
    out_ += "\" cy=\"";
    Number(2 * rect.y + rect.height);
    out_ += "\" rx=\"";
    Number(std::max(0, rect.width - inset));
    out_ += "\" ry=\"";
    Number(std::max(0, rect.height - inset));
    out_ += "\" transform=\"scale(0.5)\" fill=\"";
    if (fill)
        Color(*fill);
    else
        out_ += "none";
    out_ += '"';
    if (pen) {
        out_ += " stroke=\"";
        Color(*pen);
        out_ += "\" stroke-width=\"";
        // Doubled because the scale halves the stroke too.
        Number(2 * penWidth);
        out_ += '"';
    }
    out_ += "/>\n";
}

void TSvgSurface::Polygon(const int (*points)[2], int count, TRgb fill)
{
    out_ += "<polygon points=\"";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out_ += ' ';
        Number(points[i][0]);
        out_ += ',';
        Number(points[i][1]);
    }
    out_ += "\" fill=\"";
    Color(fill);
    out_ += "\"/>\n";
}

int TSvgSurface::TextWidth(std::string_view text, const TFontDescription& font)
{
    // Sums in hundredths of a pixel and divides once at the end: "File" at height 11 is 66 + 30 +
    // 30 + 53 = 179, times 11 is 1969, so 19 pixels.
    long width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80)
            width += CharacterWidth(c, font.height);
        else if ((c & 0xC0) != 0x80)
            width += font.height * 100;
    }
    // Bold text is taken as a tenth wider: "File" goes from 1969 to 2165, so 21 pixels.
    if (font.bold)
        width += width / 10;
    return static_cast<int>(width / 100);
}

void TSvgSurface::FontAttributes(const TFontDescription& font)
{
    // The face name goes inside CSS quotes: the quotes themselves are
    // left out, the rest escaped as any text (control bytes and bytes that
    // are no UTF-8 cannot stand in XML).
    out_ += " font-family=\"'";
    std::string name;
    for (const char c : font.name) {
        if (c != '\'' && c != '"')
            name += c;
    }
    Escaped(name);
    // The families are tried in order, so the ones after the form's own face are used only where
    // that face is missing.
    out_ += font.Japanese() ? "', 'IPAPGothic', 'IPAGothic', sans-serif\"" : "', sans-serif\"";
    out_ += " font-size=\"";
    Number(font.height);
    out_ += '"';
    if (font.bold)
        out_ += " font-weight=\"bold\"";
    if (font.italic)
        out_ += " font-style=\"italic\"";
    if (font.underline || font.strikeOut)
        out_ += font.underline ? " text-decoration=\"underline\"" : " text-decoration=\"line-through\"";
    out_ += " fill=\"";
    Color(font.color);
    out_ += '"';
}

void TSvgSurface::Text(const TRect& box, std::string_view text, const TFontDescription& font, const TTextPlacement& placement)
{
    const int lineHeight = font.LineHeight();
    int top = box.y;
    // In a box lower than the line the offset is negative, and the text sticks out above and below
    // alike.
    if (placement.vertical == TVertical::Middle)
        top += (box.height - lineHeight) / 2;
    else if (placement.vertical == TVertical::Bottom)
        top += box.height - lineHeight;
    int x = box.x;
    const char* anchor = "start";
    // The viewer aligns the text around x by its anchor, so the estimate of TextWidth plays no
    // part in the placement.
    if (placement.horizontal == THorizontal::Center) {
        x += box.width / 2;
        anchor = "middle";
    } else if (placement.horizontal == THorizontal::Right) {
        x = box.Right();
        anchor = "end";
    }
    out_ += "<text x=\"";
    Number(x);
    out_ += "\" y=\"";
    // SVG places text by its baseline. Half the extra line height and about an eighth of the font
    // height are taken off the bottom: with height 11 and line height 13 that is 13 - 1 - 1, so
    // the baseline is 11 below the top.
    Number(top + lineHeight - (lineHeight - font.height) / 2 - (font.height + 4) / 8);
    out_ += "\" text-anchor=\"";
    out_ += anchor;
    // Without it the viewer would fold runs of blanks into one.
    out_ += "\" xml:space=\"preserve\"";
    FontAttributes(font);
    out_ += '>';
    if (!placement.accelerators) {
        Escaped(text);
    } else {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A '&' that ends the text marks nothing and is written as a plain character.
            if (text[i] != '&' || i + 1 >= text.size()) {
                // The run up to the next '&' at once: a character of
                // several bytes escaped byte by byte would be lost.
                const std::size_t next = std::min(text.find('&', i + 1), text.size());
                Escaped(text.substr(i, next - i));
                i = next - 1;
                continue;
            }
            // Steps over the mark to the character it stands before: "&File" gives an underlined
            // F, and "ile" follows as a plain run.
            ++i;
            if (text[i] == '&') {
                out_ += "&amp;";
                continue;
            }
            // Takes in the continuation bytes, so that a marked character of several bytes is
            // underlined as a whole.
            std::size_t end = i + 1;
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                ++end;
            out_ += "<tspan text-decoration=\"underline\">";
            Escaped(text.substr(i, end - i));
            out_ += "</tspan>";
            i = end - 1;
        }
    }
    out_ += "</text>\n";
}

void TSvgSurface::Image(const TRect& rect, const TEmbeddedImage& image)
{
    out_ += "<image x=\"";
    Number(rect.x);
    out_ += "\" y=\"";
    Number(rect.y);
    out_ += "\" width=\"";
    Number(rect.width);
    out_ += "\" height=\"";
    Number(rect.height);
    // Stretches the image to the rectangle instead of keeping its proportions. The bytes are
    // embedded in the document, so the picture needs no second file.
    out_ += "\" preserveAspectRatio=\"none\" xlink:href=\"data:";
    out_ += image.mime;
    out_ += ";base64,";
    AppendBase64(image.bytes, out_);
    out_ += "\"/>\n";
}

std::string RenderSvg(const TFormLayout& layout)
{
    std::string out;
    // Only a guess at the final size, to save reallocations; a longer document still grows.
    out.reserve(4096 + layout.objects.size() * 400);
    TSvgSurface surface(out);
    const TRect& window = layout.window;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"";
    // The view starts at the window's corner, which is negative when there is a frame, since the
    // client area begins at 0,0. Width and height equal the view's, so one unit is one pixel.
    out += std::to_string(window.width) + "\" height=\"" + std::to_string(window.height) + "\" viewBox=\"" +
           std::to_string(window.x) + ' ' + std::to_string(window.y) + ' ' + std::to_string(window.width) + ' ' +
           std::to_string(window.height) + "\" shape-rendering=\"crispEdges\">\n<title>";
    AppendXmlText(TitleOf(layout), out);
    out += "</title>\n";
    PaintForm(layout, surface);
    out += "</svg>\n";
    return out;
}

}  // namespace formpicture
