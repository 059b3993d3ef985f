/*
 * Keeps the settings of a pen, publishes them by name and makes the GDI pen on request. Setters
 * only store and notify; Handle compares a fresh description with the one last used, so several
 * changes in a row cost at most one new pen.
 */
#include "Pen.h"

#include "ChangeProperty.h"
#include "Publisher.h"

namespace platform {

namespace {

const TIdent styleIdents[] = {
    {"psSolid", psSolid}, {"psDash", psDash}, {"psDot", psDot}, {"psDashDot", psDashDot},
    {"psDashDotDot", psDashDotDot}, {"psClear", psClear}, {"psInsideFrame", psInsideFrame},
};
const TIdent modeIdents[] = {
    {"pmBlack", pmBlack}, {"pmNotMerge", pmNotMerge}, {"pmMaskNotPen", pmMaskNotPen},
    {"pmNotCopy", pmNotCopy}, {"pmMaskPenNot", pmMaskPenNot}, {"pmNot", pmNot}, {"pmXor", pmXor},
    {"pmNotMask", pmNotMask}, {"pmMask", pmMask}, {"pmNotXor", pmNotXor}, {"pmNop", pmNop},
    {"pmMergeNotPen", pmMergeNotPen}, {"pmCopy", pmCopy}, {"pmMergePenNot", pmMergePenNot},
    {"pmMerge", pmMerge}, {"pmWhite", pmWhite},
};
// Indexed by TPenStyle, so the order must match that enum: psClear is 5 and picks PS_NULL.
const UINT gdiStyles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_NULL, PS_INSIDEFRAME};

}  // namespace

const TClassInfo& TPen::StaticClass()
{
    return DefineClass<TPen>([](TPublisher<TPen>& p) {
        p.Color("Color", &TPen::Color, &TPen::SetColor, ColorIdents()).Default(clBlack)
            .Enum("Mode", &TPen::Mode, &TPen::SetMode, modeIdents).Default(pmCopy)
            .Enum("Style", &TPen::Style, &TPen::SetStyle, styleIdents).Default(psSolid)
            .Integer("Width", &TPen::Width, &TPen::SetWidth).Default(1);
    });
}

void TPen::SetColor(TColor color)
{
    if (ChangeProperty(color_, color))
        Changed();
}

void TPen::SetWidth(int width)
{
    if (ChangeProperty(width_, width))
        Changed();
}

void TPen::SetStyle(TPenStyle style)
{
    if (ChangeProperty(style_, style))
        Changed();
}

// The mode is not part of LOGPEN, so changing it notifies the owner but keeps the GDI pen; it
// takes effect through Rop2.
void TPen::SetMode(TPenMode mode)
{
    if (ChangeProperty(mode_, mode))
        Changed();
}

HPEN TPen::Handle()
{
    LOGPEN wanted{};
    wanted.lopnStyle = gdiStyles[style_];
    // lopnWidth is a POINT of which GDI uses only x; y stays zero from the initialisation.
    wanted.lopnWidth.x = width_;
    // Resolved on each call, so a changed system colour makes the description differ and a new pen
    // is made, though color_ is the same.
    wanted.lopnColor = ColorToRGB(color_);
    return MadeHandle(handle_, madeFrom_, wanted, CreatePenIndirect, "CreatePenIndirect");
}

bool TPen::CopyStep(const TPersistent& source)
{
    const auto* pen = dynamic_cast<const TPen*>(&source);
    if (pen == nullptr)
        return TGraphicsObject::CopyStep(source);
    // Copies the settings but not the handle, which each pen owns, and notifies once at the end.
    color_ = pen->color_;
    width_ = pen->width_;
    style_ = pen->style_;
    mode_ = pen->mode_;
    Changed();
    return true;
}

}  // namespace platform
