// A windowless text: the caption drawn in the label's font on its colour
// (or on the parent's surface when transparent). By default the label takes
// the size of its caption, keeping its left and top.
#pragma once

#include "GraphicControl.h"

namespace platform {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TGraphicControl {
    PLATFORM_CLASS(TLabel, TGraphicControl)
public:
    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    // True: the width and height follow the caption's extent in the label's
    // font whenever the caption or the font changes. False keeps the size.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

protected:
    void Paint(TCanvas& canvas) override;
    void WndProc(TMessage& message) override;
    void Loaded() override;

private:
    // Sizes the label to its caption when AutoSize is on; a description that
    // is still loading is sized once it has loaded.
    void AdjustBounds();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = false;
};

}  // namespace platform
