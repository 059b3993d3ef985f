// The tool button's glyph effects: what its hot and disabled looks do to
// the glyph, as integer arithmetic on 32-bit pixels. Each effect reads the
// glyph and writes into a copy of it, which starts equal to the glyph.
//
// The glyph's bottom-left pixel is its key colour: every pixel of that
// colour is transparent, wherever it stands; the others are opaque. Unless
// an effect says otherwise, transparent pixels stay as they are.
#pragma once

#include "PixelRows.h"

namespace components {

// The effect of the hot looks, tinted with the shine colour s.
enum TActiveImageType {
    aiNormal,       // none
    aiXorLight,     // each channel of an opaque pixel xor s's
    aiHalfLight,    // half glyph, half s
    aiQuaterLight,  // a quarter glyph, three quarters s
    aiAddLight,     // glyph plus s, each channel at most 255
    aiFrameLight,   // a one-pixel outline in s around the opaque shapes
    aiFrameLight2,  // the outline and its transparent neighbours in s
    aiMaskLight,    // the opaque pixels with x + y odd in s
};

// The effect of the disabled look; all but the first take the face colour f.
enum TDisabledImageType {
    diDefault,           // the edge mask (below)
    diGrayscale,         // each opaque pixel in the grey of its channels' mean
    diAlphaHalfTrans,    // half glyph, half f
    diAlphaQuaterTrans,  // a quarter glyph, three quarters f
    diMaskTrans,         // the opaque pixels with x + y odd made transparent
};

// The key colour: the bottom-left pixel's colour bits. An empty picture has none (0).
TPixel GlyphKey(const TConstPixelRows& glyph);

void ApplyActiveImage(TActiveImageType type, const TConstPixelRows& glyph, const TPixelRows& copy, TPixel shine);
// diDefault makes the copy the edge mask: black, but white where the 2 x 2
// block whose upper-left corner a pixel is joins two colours along either
// diagonal, so every colour boundary of the glyph shows, inside it as well
// as along its silhouette, whatever the key. The last row and column stay black.
void ApplyDisabledImage(TDisabledImageType type, const TConstPixelRows& glyph, const TPixelRows& copy,
                        TPixel face);

}  // namespace components
