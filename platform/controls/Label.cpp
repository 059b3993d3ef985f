/*
 * Draws a caption on the parent's surface and keeps the label's bounds fitted to it. Font and text
 * notifications, turning AutoSize on and the end of loading all lead to AdjustBounds, which
 * measures the text and sets the size. Alignment and transparency affect only the drawing, so
 * their setters just ask for a repaint.
 */
#include "Label.h"

#include "ChangeProperty.h"
#include "GdiObject.h"
#include "Publisher.h"

namespace platform {

namespace {

const TIdent alignmentIdents[] = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

}  // namespace

const TClassInfo& TLabel::StaticClass()
{
    return DefineClass<TLabel>([](TPublisher<TLabel>& p) {
        p.Enum("Alignment", &TLabel::Alignment, &TLabel::SetAlignment, alignmentIdents).Default(taLeftJustify)
            .Boolean("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize).Default(true)
            .String("Caption", &TLabel::Caption, &TLabel::SetCaption)
            .Boolean("Transparent", &TLabel::Transparent, &TLabel::SetTransparent).Default(false)
            // A fresh label takes its parent's colour: any colour of its own is stored.
            .Redeclared("Color").NoDefault()
            .Redeclared("ParentColor").Default(true);
    });
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner)
{
    SetControlStyle(ControlStyle() | csOpaque);
    SetBounds(0, 0, 65, 17);
    // TControl starts with this off; turning it on here agrees with the default published for
    // ParentColor.
    SetParentColor(true);
}

void TLabel::SetAlignment(TAlignment alignment)
{
    if (ChangeProperty(alignment_, alignment))
        Invalidate();
}

void TLabel::SetAutoSize(bool autoSize)
{
    if (ChangeProperty(autoSize_, autoSize))
        AdjustBounds();
}

void TLabel::SetTransparent(bool transparent)
{
    if (!ChangeProperty(transparent_, transparent))
        return;
    // csOpaque has to follow transparent_, since Paint fills the whole area only when the label is
    // not transparent.
    SetControlStyle(transparent ? ControlStyle() & ~static_cast<unsigned>(csOpaque) : ControlStyle() | csOpaque);
    Invalidate();
}

void TLabel::Paint(TCanvas& canvas)
{
    RECT r = ClientRect();
    if (!transparent_)
        canvas.FillRect(r);
    // The canvas font is a copy made for this paint, so greying it leaves the label's own font
    // colour alone.
    if (!Enabled())
        canvas.Font().SetColor(clGrayText);
    // Cleared only after the fill has used the brush, so that the text gets no background block of
    // its own.
    canvas.Brush().SetStyle(bsClear);
    const UINT align = alignment_ == taRightJustify ? DT_RIGHT : alignment_ == taCenter ? DT_CENTER : DT_LEFT;
    // DT_NOPREFIX draws an ampersand as it stands instead of underlining the letter after it.
    canvas.DrawText(text_, r, align | DT_EXPANDTABS | DT_NOPREFIX);
}

void TLabel::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case nfFontChanged:
    case nfTextChanged:
        AdjustBounds();
        break;
    default:
        break;
    }
    TGraphicControl::WndProc(message);
}

void TLabel::Loaded()
{
    TGraphicControl::Loaded();
    // Makes up for the sizing that AdjustBounds skipped while csLoading was set.
    AdjustBounds();
}

void TLabel::AdjustBounds()
{
    if (!autoSize_ || InState(csLoading))
        return;
    // Measured on the screen, which is there whether or not the parent has a window.
    TClientDC screen(nullptr);
    // Declared after the DC, so it is destroyed first, while the DC still exists.
    TSelectObject font(screen.Get(), Font()->Handle());
    SIZE extent{};
    GetTextExtentPoint32W(screen.Get(), text_.data(), static_cast<int>(text_.size()), &extent);
    SetBounds(Left(), Top(), extent.cx, extent.cy);
}

}  // namespace platform
