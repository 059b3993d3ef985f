/*
 * Keeps a colour and a style and turns them into a GDI brush only when Handle is asked for one.
 * The setters report a change only when the value differs, and Handle describes the wanted brush
 * afresh on each call, so a system colour is looked up again each time.
 */
#include "Brush.h"

#include "ChangeProperty.h"
#include "Publisher.h"

namespace platform {

namespace {

const TIdent styleIdents[] = {
    {"bsSolid", bsSolid}, {"bsClear", bsClear}, {"bsHorizontal", bsHorizontal}, {"bsVertical", bsVertical},
    {"bsFDiagonal", bsFDiagonal}, {"bsBDiagonal", bsBDiagonal}, {"bsCross", bsCross}, {"bsDiagCross", bsDiagCross},
};
// The hatch of each hatched style, from bsHorizontal on.
const ULONG_PTR hatches[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};

}  // namespace

const TClassInfo& TBrush::StaticClass()
{
    return DefineClass<TBrush>([](TPublisher<TBrush>& p) {
        p.Color("Color", &TBrush::Color, &TBrush::SetColor, ColorIdents()).Default(clWhite)
            .Enum("Style", &TBrush::Style, &TBrush::SetStyle, styleIdents).Default(bsSolid);
    });
}

void TBrush::SetColor(TColor color)
{
    if (ChangeProperty(color_, color))
        Changed();
}

void TBrush::SetStyle(TBrushStyle style)
{
    if (ChangeProperty(style_, style))
        Changed();
}

HBRUSH TBrush::Handle()
{
    LOGBRUSH wanted{};
    wanted.lbStyle = style_ == bsSolid ? BS_SOLID : style_ == bsClear ? BS_NULL : BS_HATCHED;
    wanted.lbColor = ColorToRGB(color_);
    // The table starts at the first hatched style: bsCross is 6, less bsHorizontal, 2, gives entry
    // 4, HS_CROSS.
    if (wanted.lbStyle == BS_HATCHED)
        wanted.lbHatch = hatches[style_ - bsHorizontal];
    return MadeHandle(handle_, madeFrom_, wanted, CreateBrushIndirect, "CreateBrushIndirect");
}

bool TBrush::CopyStep(const TPersistent& source)
{
    const auto* brush = dynamic_cast<const TBrush*>(&source);
    if (brush == nullptr)
        return TGraphicsObject::CopyStep(source);
    // Sets the fields directly, so that copying both reports one change instead of up to two.
    color_ = brush->color_;
    style_ = brush->style_;
    Changed();
    return true;
}

}  // namespace platform
