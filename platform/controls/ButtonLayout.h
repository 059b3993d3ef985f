// Where a button's glyph and caption stand: plain numbers in and out, so
// that the arithmetic builds and is tested without Windows as well.
#pragma once

namespace platform {

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A glyph or a caption to place. One that is not there takes no room, and
// the spacing lies between the two only when both are there.
struct TContentPart {
    bool present = false;
    int width = 0;
    int height = 0;
};

// The glyph's upper-left corner and the caption's rectangle (right and
// bottom excluded), in the button's client coordinates.
struct TContentPlaces {
    int glyphX = 0;
    int glyphY = 0;
    int captionLeft = 0;
    int captionTop = 0;
    int captionRight = 0;
    int captionBottom = 0;
};

// Glyph and caption stand side by side (the layout names the glyph's side)
// as one block, each centred across the block. The block is centred in the
// client area when margin < 0; otherwise it stands margin pixels from the
// side the layout names, and is centred the other way. A block larger than
// the client area gets negative origins.
TContentPlaces PlaceContent(int clientWidth, int clientHeight, TContentPart glyph, TContentPart caption,
                            TButtonLayout layout, int margin, int spacing);

}  // namespace platform
