// A windowless text: the caption drawn in the label's font on its colour
// (or on the parent's surface when transparent).
#pragma once

#include "GraphicControl.h"

namespace platform {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

class TLabel : public TGraphicControl {
    PLATFORM_CLASS()
public:
    explicit TLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);

protected:
    void Paint(TCanvas& canvas) override;

private:
    TAlignment alignment_ = taLeftJustify;
    bool transparent_ = false;
};

}  // namespace platform
