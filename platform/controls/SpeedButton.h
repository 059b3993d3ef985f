// A windowless button that the library draws itself, raised or flat (a
// frame only while the mouse is over it or it is down), with a caption that
// may name an accelerator and a glyph of up to four pictures side by side
// (up, disabled, pressed, down). Buttons of a GroupIndex other than 0 stay
// down when clicked; the siblings that share the GroupIndex form a group in
// which one button at most is down.
#pragma once

#include "Bitmap.h"
#include "ButtonLayout.h"
#include "GraphicControl.h"

namespace platform {

// The layouts' names as a description writes them ("blGlyphLeft").
TIdentTable ButtonLayoutIdents();

// Where a glyph and a caption of these sizes stand in a button (PlaceContent);
// one of size 0 is not there.
struct TButtonPlaces {
    POINT glyph;
    RECT caption;
};
TButtonPlaces PlaceButtonContent(SIZE client, SIZE glyph, SIZE caption, TButtonLayout layout, int margin,
                                 int spacing);

class TSpeedButton : public TGraphicControl {
    PLATFORM_CLASS(TSpeedButton, TGraphicControl)
public:
    explicit TSpeedButton(TComponent* owner);

    // Changing it tells the group (nfButtonPressed, with this button as sender).
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int groupIndex);
    // Only a button of a group goes down; the down button of a group that
    // does not allow all up is raised only by another one going down.
    // Going down tells the group, whose down button comes up.
    bool Down() const { return down_; }
    void SetDown(bool down);
    // Whether a click raises the down button, so that none is down. Changing
    // it tells the group, which takes it over.
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allowAllUp);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    // No face: the parent shows through.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

    // Its bottom-left pixel's colour is transparent. Setting it copies the
    // picture; an empty reference clears it.
    TBitmap* Glyph() { return &glyph_; }
    void SetGlyph(TBitmap* glyph);
    // The pictures side by side in the glyph, 1 to 4.
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int numGlyphs);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);

    // Tells the siblings of the group (nfButtonPressed to every control of
    // the parent, with this button as sender); nothing for GroupIndex 0.
    void TellGroup();
    // The speed button that sent a group notification (nfButtonPressed;
    // LParam holds it as a TControl*), or nullptr. Controls of other classes
    // that share groups with speed buttons read its Down and AllowAllUp.
    static TSpeedButton* GroupSender(const TMessage& message);

protected:
    void Paint(TCanvas& canvas) override;
    void WndProc(TMessage& message) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    // What the button looks like now; the glyph's pictures come in this order.
    enum TLook { lkUp, lkDisabled, lkPressed, lkDown };

    TLook Look() const;
    void HearGroup(const TMessage& message);
    void PaintFrame(TCanvas& canvas, TLook look);
    void PaintContent(TCanvas& canvas, TLook look);
    void PaintGlyph(TCanvas& canvas, TLook look, POINT at);

    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool flat_ = false;
    bool transparent_ = false;
    TBitmap glyph_;
    int numGlyphs_ = 1;
    TButtonLayout layout_ = blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    // A left press began on the button and is not released; whether the mouse is over it.
    bool held_ = false;
    bool heldInside_ = false;
    bool mouseInside_ = false;
};

}  // namespace platform
