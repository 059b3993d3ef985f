// TShineBtnColors: the colours of one group of the tool button's looks (the
// raised ones or the sunken ones): frame edges, face, and the gradient the
// face may run. Each change is reported to the owner through OnChange.
#pragma once

#include "Color.h"
#include "Persistent.h"

namespace components {

class TShineBtnColors : public platform::TPersistent {
    PLATFORM_CLASS(TShineBtnColors, platform::TPersistent)
public:
    // color: the face colour, which a form description always stores.
    explicit TShineBtnColors(platform::TColor color);

    // The light edge of the frames.
    platform::TColor Highlight() const { return highlight_; }
    void SetHighlight(platform::TColor highlight);
    // The dark edge of the frames.
    platform::TColor Shadow() const { return shadow_; }
    void SetShadow(platform::TColor shadow);
    // The outermost dark edge, and the enclosing rectangle of the enclosed frame.
    platform::TColor DarkShadow() const { return darkShadow_; }
    void SetDarkShadow(platform::TColor darkShadow);
    // Where the gradient ends.
    platform::TColor GradColor() const { return gradColor_; }
    void SetGradColor(platform::TColor gradColor);
    // The gradient runs from top to bottom, else from left to right.
    bool GradVertical() const { return gradVertical_; }
    void SetGradVertical(bool gradVertical);
    // The face is a gradient from Color to GradColor, else a plain fill in Color.
    bool Gradation() const { return gradation_; }
    void SetGradation(bool gradation);
    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor color);

    // Take all seven values of a source, or give them to a destination, that
    // is a colour set, and fire the receiver's OnChange. Anything else (none
    // included) fails with the assignment error and changes nothing.
    void CopyColorsFrom(const platform::TPersistent* source) { CopyFrom(source); }
    void CopyColorsTo(platform::TPersistent* dest) const;

    // Installed by the owner; called after every change of a value.
    platform::TNotifyEvent OnChange;

protected:
    bool CopyStep(const platform::TPersistent& source) override;

private:
    void Changed();
    template <typename T>
    void Change(T& field, T value);

    platform::TColor highlight_ = platform::clBtnHighlight;
    platform::TColor shadow_ = platform::clBtnShadow;
    platform::TColor darkShadow_ = platform::clWindowFrame;
    platform::TColor gradColor_ = platform::clBlue;
    bool gradVertical_ = false;
    bool gradation_ = false;
    platform::TColor color_;
};

}  // namespace components
