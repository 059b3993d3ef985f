/*
 * Measures glyph, gap and caption as one block, places the block in the client area, then places
 * both parts inside it. For a client area of 100 by 30, a glyph of 16 by 16, a caption of 40 by
 * 14, spacing 4, blGlyphLeft and margin -1, the block is 60 by 16 at (20, 7); the glyph stands
 * there and the caption runs from (40, 8) to (80, 22).
 */
#include "ButtonLayout.h"

#include <algorithm>

namespace platform {

TContentPlaces PlaceContent(int clientWidth, int clientHeight, TContentPart glyph, TContentPart caption,
                            TButtonLayout layout, int margin, int spacing)
{
    // An absent part loses any size the caller left in it, so it cannot widen the block.
    if (!glyph.present)
        glyph = {};
    if (!caption.present)
        caption = {};
    const int gap = glyph.present && caption.present ? spacing : 0;
    const bool across = layout == blGlyphLeft || layout == blGlyphRight;
    const int blockWidth = across ? glyph.width + gap + caption.width : std::max(glyph.width, caption.width);
    const int blockHeight = across ? std::max(glyph.height, caption.height) : glyph.height + gap + caption.height;

    int x = (clientWidth - blockWidth) / 2;
    int y = (clientHeight - blockHeight) / 2;
    // The margin replaces only the coordinate along the layout's direction; the other stays
    // centred.
    if (margin >= 0) {
        switch (layout) {
        case blGlyphLeft: x = margin; break;
        case blGlyphRight: x = clientWidth - blockWidth - margin; break;
        case blGlyphTop: y = margin; break;
        case blGlyphBottom: y = clientHeight - blockHeight - margin; break;
        }
    }

    // Offsets inside the block: the one named first by the layout at 0, the
    // other after it and the gap; each centred across the block.
    int glyphX = 0, glyphY = 0, captionX = 0, captionY = 0;
    if (across) {
        glyphY = (blockHeight - glyph.height) / 2;
        captionY = (blockHeight - caption.height) / 2;
        if (layout == blGlyphLeft)
            captionX = glyph.width + gap;
        else
            glyphX = caption.width + gap;
    } else {
        glyphX = (blockWidth - glyph.width) / 2;
        captionX = (blockWidth - caption.width) / 2;
        if (layout == blGlyphTop)
            captionY = glyph.height + gap;
        else
            glyphY = caption.height + gap;
    }
    return {x + glyphX, y + glyphY, x + captionX, y + captionY, x + captionX + caption.width,
            y + captionY + caption.height};
}

}  // namespace platform
