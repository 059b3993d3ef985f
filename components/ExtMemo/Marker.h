// A line marker of the memo (the caret-line marker, the word-wrap marker):
// enabled or not, and its colour. Changing either repaints the memo at once;
// a new colour also makes the memo forget that its caret-line marker is on
// the screen, so that the old colour is never erased in the new one.
#pragma once

#include "Color.h"
#include "Persistent.h"

namespace components {

class TExtMemo;

class TMarker : public platform::TPersistent {
    PLATFORM_CLASS(TMarker, platform::TPersistent)
public:
    // memo: the memo that draws the marker, or nullptr for a marker on its own.
    explicit TMarker(TExtMemo* memo = nullptr) : memo_(memo) {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor color);

protected:
    // Takes both values; the memo does not repaint.
    bool CopyStep(const platform::TPersistent& source) override;

private:
    TExtMemo* memo_;
    bool enabled_ = false;
    platform::TColor color_ = platform::clSilver;
};

}  // namespace components
