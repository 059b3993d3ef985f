// TShineSpeedButton: a windowless tool button that lights up (shines) while
// the mouse is over it. It draws itself: a plain or gradient face from one
// of two colour sets, one of three frames, a glyph with an effect in the
// hot and disabled looks, and a caption in one of two fonts. With a
// GroupIndex it stays down when clicked, and the siblings that share the
// GroupIndex, the platform's speed buttons among them, form a group in
// which one button at most is down.
#pragma once

#include "ButtonLayout.h"
#include "GlyphEffects.h"
#include "ShineBtnColors.h"

#include "Bitmap.h"
#include "Font.h"
#include "GraphicControl.h"
#include "SpeedButton.h"

#include <memory>

namespace components {

enum TFrameType { ftFlatFrame, ftNormalFrame, ftEnclosedFrame };

// The look the button shows. The sunken looks come before stHot.
enum TShineState {
    stPressed,   // sunken and hot: held, or down with the mouse over it, or clicking under ClickDownHook
    stDown,      // sunken: down, the mouse elsewhere
    stHot,       // raised and hot: up, the mouse over it
    stUp,        // raised: up, the mouse elsewhere
    stDisabled,  // not enabled
};

class TShineSpeedButton : public platform::TGraphicControl {
    PLATFORM_CLASS(TShineSpeedButton, platform::TGraphicControl)
public:
    explicit TShineSpeedButton(platform::TComponent* owner);

    // 0: a push button. Any other value: a toggle button, in a group with
    // the siblings of the same GroupIndex. Changing it tells the group.
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int groupIndex);
    // Only a toggle button goes down; the down button of a group that does
    // not allow all up comes up only when another one goes down.
    bool Down() const { return down_; }
    void SetDown(bool down) { ApplyDown(down); }
    // A click shows the pressed look while its handlers run.
    bool ClickDownHook() const { return clickDownHook_; }
    void SetClickDownHook(bool clickDownHook);
    // The caption's accelerator toggles Down before it clicks.
    bool AccelCharDown() const { return accelCharDown_; }
    void SetAccelCharDown(bool accelCharDown);
    TFrameType FrameType() const { return frameType_; }
    void SetFrameType(TFrameType frameType);
    // No face: the parent shows through (the button is then not opaque).
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    // Whether the frame shows in the hot looks, in the raised and disabled
    // looks, and in the sunken look.
    bool ActiveFrame() const { return activeFrame_; }
    void SetActiveFrame(bool activeFrame);
    bool UpFrame() const { return upFrame_; }
    void SetUpFrame(bool upFrame);
    bool DownFrame() const { return downFrame_; }
    void SetDownFrame(bool downFrame);
    TActiveImageType ActiveImage() const { return activeImage_; }
    void SetActiveImage(TActiveImageType activeImage);
    TDisabledImageType DisabledImage() const { return disabledImage_; }
    void SetDisabledImage(TDisabledImageType disabledImage);
    // The light and the dark colour of the disabled glyph and caption.
    platform::TColor DisabledHighlight() const { return disabledHighlight_; }
    void SetDisabledHighlight(platform::TColor disabledHighlight);
    platform::TColor DisabledShadow() const { return disabledShadow_; }
    void SetDisabledShadow(platform::TColor disabledShadow);
    // The colours of the raised looks and of the sunken ones. Setting one
    // copies the given set into the button's own.
    TShineBtnColors* Colors() { return &colors_; }
    void SetColors(const TShineBtnColors* colors) { colors_.CopyColorsFrom(colors); }
    TShineBtnColors* PressedColors() { return &pressedColors_; }
    void SetPressedColors(const TShineBtnColors* colors) { pressedColors_.CopyColorsFrom(colors); }
    // The colour of the glyph effects in the hot looks.
    platform::TColor ShineColor() const { return shineColor_; }
    void SetShineColor(platform::TColor shineColor);
    // The caption's font in the plain looks, and in the hot ones. Setting
    // one copies the given font; an empty reference is ignored. The
    // control's own font (TControl::Font) takes no part in the drawing.
    platform::TFont* Font() { return &font_; }
    void SetFont(const platform::TFont* font);
    platform::TFont* ActiveFont() { return &activeFont_; }
    void SetActiveFont(const platform::TFont* font);
    // A click may raise the down button, so that none of its group is down.
    // Changing it tells the group, which takes it over.
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allowAllUp);
    platform::TButtonLayout Layout() const { return layout_; }
    void SetLayout(platform::TButtonLayout layout);
    // Negative: glyph and caption centred; else their distance from the edge Layout names.
    int Margin() const { return margin_; }
    void SetMargin(int margin);
    int Spacing() const { return spacing_; }
    void SetSpacing(int spacing);
    // Held at 32 bits a pixel. Setting it copies the picture; an empty
    // reference clears it.
    platform::TBitmap* Glyph() { return &glyph_; }
    void SetGlyph(const platform::TBitmap* glyph);

    // The look the button shows now.
    TShineState State() const { return state_; }

    // Fired whenever the button hears that the mouse came over it or left
    // it, also while it is disabled, and again after every click.
    platform::TMouseMoveEvent OnMouseEnter;
    platform::TMouseMoveEvent OnMouseLeave;

protected:
    // Override these functions as required.
    virtual void MouseEnter(platform::TShiftState shift, int x, int y);
    virtual void MouseLeave(platform::TShiftState shift, int x, int y);
    void Paint(platform::TCanvas& canvas) override;
    void WndProc(platform::TMessage& message) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void MouseMove(platform::TShiftState shift, int x, int y) override;
    void MouseUp(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void Click() override;

private:
    template <typename T>
    void ChangeLook(T& field, T value);
    void PartChanged() { Invalidate(); }
    void GlyphUpdated();
    void ApplyDown(bool value);
    void UpdateGroup(int index);
    void HearGroup(const platform::TMessage& message);
    void MouseCrossed(UINT notification);
    void UpdateHover();
    bool DialogChar(WPARAM character);
    void EnabledChanged();

    // Painting (ShineSpdBtnPaint.cpp).
    void PaintFace(platform::TCanvas& canvas);
    void PaintContent(platform::TCanvas& canvas);
    platform::TContentPlaces CalcLayout(platform::TCanvas& canvas);
    void PaintFrame(platform::TCanvas& canvas);
    std::unique_ptr<platform::TBitmap> MakeStateGlyph();

    int groupIndex_ = 0;
    bool down_ = false;
    bool clickDownHook_ = false;
    bool accelCharDown_ = false;
    TFrameType frameType_ = ftNormalFrame;
    bool transparent_ = false;
    bool activeFrame_ = true;
    bool upFrame_ = true;
    bool downFrame_ = true;
    TActiveImageType activeImage_ = aiFrameLight;
    TDisabledImageType disabledImage_ = diDefault;
    platform::TColor disabledHighlight_ = platform::clBtnHighlight;
    platform::TColor disabledShadow_ = platform::clBtnShadow;
    TShineBtnColors colors_{platform::clBtnFace};
    TShineBtnColors pressedColors_{platform::clBtnHighlight};
    platform::TColor shineColor_ = platform::clYellow;
    platform::TFont font_;
    platform::TFont activeFont_;
    bool allowAllUp_ = false;
    platform::TButtonLayout layout_ = platform::blGlyphLeft;
    int margin_ = -1;
    int spacing_ = 4;
    platform::TBitmap glyph_;

    TShineState state_ = stUp;
    // The mouse is over the button, as far as the enter and leave notifications tell.
    bool mouseInside_ = false;
    // A left press began on the button and its release is not handled yet.
    bool mouseHeld_ = false;
    // The speed button that tells the group for this one, while it does (UpdateGroup).
    platform::TSpeedButton* groupProxy_ = nullptr;
};

}  // namespace components
