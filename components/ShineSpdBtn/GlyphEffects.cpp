/*
 * Recolours a copy of a glyph for the active and disabled looks of a picture. The glyph decides
 * which pixels are opaque, by comparison with its key colour, while the changes are made in the
 * copy, whose present pixels are what the mixing effects read. The copy must therefore already
 * hold the picture for those effects and be at least as large as the glyph, since the loops run
 * over the glyph's size. ApplyActiveImage and ApplyDisabledImage choose the effect and supply the
 * arithmetic for each channel.
 */
#include "GlyphEffects.h"

#include <algorithm>

namespace components {

namespace {

constexpr TPixel black = 0x000000;
constexpr TPixel white = 0xFFFFFF;

// Each channel of p combined with the same channel of q; the top byte becomes 0.
template <typename Combine>
TPixel PerChannel(TPixel p, TPixel q, Combine combine)
{
    return MakePixel(combine(RedOf(p), RedOf(q)), combine(GreenOf(p), GreenOf(q)), combine(BlueOf(p), BlueOf(q)));
}

// Reads the glyph: its key and which of its pixels are opaque.
class TGlyphReader {
public:
    // Keeps a reference to the rows, so they must outlive the reader; the key is read once, here.
    explicit TGlyphReader(const TConstPixelRows& glyph) : glyph_(glyph), key_(GlyphKey(glyph)) {}

    TPixel Key() const { return key_; }
    int Width() const { return glyph_.width; }
    int Height() const { return glyph_.Height(); }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < Width() && y < Height(); }
    // The top byte is masked off, as it is in the key, so it cannot make a key-coloured pixel look
    // opaque. The position is not checked, so callers stay within the picture or test Inside
    // first.
    bool Opaque(int x, int y) const { return (glyph_.At(x, y) & rgbBits) != key_; }
    // A transparent pixel inside the picture.
    bool Clear(int x, int y) const { return Inside(x, y) && !Opaque(x, y); }
    // A transparent pixel next to an opaque one: the one-pixel outline.
    bool Outline(int x, int y) const
    {
        if (!Clear(x, y))
            return false;
        for (const auto [dx, dy] : neighbours)
            if (Inside(x + dx, y + dy) && Opaque(x + dx, y + dy))
                return true;
        return false;
    }

    // The four sides without the diagonals: a clear pixel that touches an opaque one just at a
    // corner is not outline.
    static constexpr int neighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

private:
    const TConstPixelRows& glyph_;
    TPixel key_;
};

// Every opaque pixel of the glyph rewritten in the copy by change(pixel, x, y).
template <typename Change>
void ChangeOpaque(const TGlyphReader& glyph, const TPixelRows& copy, Change change)
{
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width(); ++x)
            if (glyph.Opaque(x, y))
                copy.At(x, y) = change(copy.At(x, y), x, y);
}

// Every opaque pixel mixed with a colour, channel by channel.
template <typename Combine>
void MixOpaque(const TGlyphReader& glyph, const TPixelRows& copy, TPixel color, Combine combine)
{
    ChangeOpaque(glyph, copy, [&](TPixel p, int, int) { return PerChannel(p, color, combine); });
}

// The outline in the shine colour; wide, also its transparent neighbours.
// All decisions read the glyph, so a pixel just painted never counts as opaque.
void PaintOutline(const TGlyphReader& glyph, const TPixelRows& copy, TPixel shine, bool wide)
{
    for (int y = 0; y < glyph.Height(); ++y)
        for (int x = 0; x < glyph.Width(); ++x) {
            if (!glyph.Outline(x, y))
                continue;
            copy.At(x, y) = shine;
            if (!wide)
                continue;
            // Clear also rejects positions outside the picture, so widening at the border writes
            // nothing beyond it. A neighbour that is outline itself simply gets the same colour
            // twice.
            for (const auto [dx, dy] : TGlyphReader::neighbours)
                if (glyph.Clear(x + dx, y + dy))
                    copy.At(x + dx, y + dy) = shine;
        }
}

// Draws edges in white on black by comparing the two diagonals of each 2 x 2 block. A single
// differing pixel at (5, 5) inside a larger plain area whitens (4, 4), (5, 4), (4, 5) and (5, 5).
// The key plays no part: transparent pixels are compared like others. The copy is blackened first,
// so it must not share its pixels with the glyph.
void EdgeMask(const TConstPixelRows& glyph, const TPixelRows& copy)
{
    for (int y = 0; y < glyph.Height(); ++y)
        std::fill(copy.rows[static_cast<std::size_t>(y)], copy.rows[static_cast<std::size_t>(y)] + glyph.width, black);
    const auto same = [&glyph](int x1, int y1, int x2, int y2) {
        return (glyph.At(x1, y1) & rgbBits) == (glyph.At(x2, y2) & rgbBits);
    };
    // Stops one short in both directions because each block reaches one pixel right and one row
    // on; the last row and column stay black.
    for (int y = 0; y + 1 < glyph.Height(); ++y)
        for (int x = 0; x + 1 < glyph.width; ++x)
            if (!same(x, y, x + 1, y + 1) || !same(x + 1, y, x, y + 1))
                copy.At(x, y) = white;
}

// Picks every second pixel, shifted by one from row to row, as on a chessboard.
bool Odd(int x, int y) { return (x + y) % 2 != 0; }

}  // namespace

TPixel GlyphKey(const TConstPixelRows& glyph)
{
    // An empty picture has no pixel to read, and Height() - 1 would be no valid row.
    if (glyph.width <= 0 || glyph.Height() <= 0)
        return 0;
    // The first pixel of the last row sets the key, so a glyph that is opaque there has that
    // colour treated as transparent throughout.
    return glyph.At(0, glyph.Height() - 1) & rgbBits;
}

void ApplyActiveImage(TActiveImageType type, const TConstPixelRows& glyph, const TPixelRows& copy, TPixel shine)
{
    const TGlyphReader reader(glyph);
    switch (type) {
    case aiNormal:
        break;
    case aiXorLight:
        // A shine channel of 255 inverts the pixel's channel, and one of 0 leaves it unchanged.
        MixOpaque(reader, copy, shine, [](int c, int s) { return c ^ s; });
        break;
    case aiHalfLight:
        MixOpaque(reader, copy, shine, [](int c, int s) { return (c + s) / 2; });
        break;
    case aiQuaterLight:
        // One part pixel to three parts shine: 100 with 255 gives 865 / 4 = 216, against 177 for
        // the half mix.
        MixOpaque(reader, copy, shine, [](int c, int s) { return (c + 3 * s) / 4; });
        break;
    case aiAddLight:
        // The cap keeps the sum within a channel: 200 + 100 gives 255.
        MixOpaque(reader, copy, shine, [](int c, int s) { return std::min(c + s, 255); });
        break;
    case aiFrameLight:
    case aiFrameLight2:
        // The colour is written whole here, so its top byte is cleared first; the mixing effects
        // take it apart by channel instead.
        PaintOutline(reader, copy, shine & rgbBits, type == aiFrameLight2);
        break;
    case aiMaskLight:
        ChangeOpaque(reader, copy, [&](TPixel p, int x, int y) { return Odd(x, y) ? shine & rgbBits : p; });
        break;
    }
}

void ApplyDisabledImage(TDisabledImageType type, const TConstPixelRows& glyph, const TPixelRows& copy, TPixel face)
{
    const TGlyphReader reader(glyph);
    switch (type) {
    case diDefault:
        EdgeMask(glyph, copy);
        break;
    case diGrayscale:
        ChangeOpaque(reader, copy, [](TPixel p, int, int) {
            // A plain mean without weights: pure red, 255, 0, 0, becomes grey 85.
            const int grey = (RedOf(p) + GreenOf(p) + BlueOf(p)) / 3;
            return MakePixel(grey, grey, grey);
        });
        break;
    case diAlphaHalfTrans:
        MixOpaque(reader, copy, face, [](int c, int f) { return (c + f) / 2; });
        break;
    case diAlphaQuaterTrans:
        // The face colour takes three parts of four: 100 on a face of 200 gives 700 / 4 = 175.
        MixOpaque(reader, copy, face, [](int c, int f) { return (c + 3 * f) / 4; });
        break;
    case diMaskTrans:
        // Odd pixels take the key colour, so by the key test they count as transparent, while the
        // even ones keep their colour.
        ChangeOpaque(reader, copy, [&](TPixel p, int x, int y) { return Odd(x, y) ? reader.Key() : p; });
        break;
    }
}

}  // namespace components
