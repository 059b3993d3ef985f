// Fonts, pens and brushes: sizes at a pixel density, copies, notification
// of real changes only, GDI objects made again only when what they are made
// from changes, and their settings reached by dotted paths in descriptions.
#include "TestForm.h"

#include "Brush.h"
#include "Font.h"
#include "GraphicControl.h"
#include "Pen.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/StringTable.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace testing_forms;

namespace {

// A windowless control with a pen and a brush of its own, as a shape would have.
class TShapeProbe : public TGraphicControl {
    PLATFORM_CLASS(TShapeProbe, TGraphicControl)
public:
    explicit TShapeProbe(TComponent* owner) : TGraphicControl(owner) {}
    // The pointer leads into the control itself, so it is good only as long as the shape lives,
    // and no caller may delete it.
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }

private:
    TPen pen_;
    TBrush brush_;
};

}  // namespace

// Publishes just the two objects this class adds. The description test also sets Font, which comes
// from a base class. Without an entry here, "Pen.Width" in a description would have no object
// called Pen to go through.
const TClassInfo& TShapeProbe::StaticClass()
{
    return DefineClass<TShapeProbe>(
        [](TPublisher<TShapeProbe>& p) { p.Object("Brush", &TShapeProbe::Brush).Object("Pen", &TShapeProbe::Pen); });
}

TEST(Font, SizeIsTheHeightAtItsPixelDensity)
{
    TFont font;
    font.SetPixelsPerInch(96);
    // A size in points becomes a negative height in pixels: 12 * 96 / 72 = 16, so -16.
    font.SetSize(12);
    EXPECT_EQ(font.Height(), -16);
    // A new density leaves the height alone and the size follows from it: 16 * 72 / 120 = 9.6,
    // which rounds to 10. At this density 9 points then give 9 * 120 / 72 = 15 pixels.
    font.SetPixelsPerInch(120);
    EXPECT_EQ(font.Height(), -16);
    EXPECT_EQ(font.Size(), 10);
    font.SetSize(9);
    EXPECT_EQ(font.Height(), -15);
}

TEST(Font, ACopyTakesEverySettingAndOnlyRealChangesAreReported)
{
    TFont source;
    source.SetName(L"IPAGothic");
    source.SetHeight(-15);
    source.SetPixelsPerInch(144);
    source.SetCharset(SHIFTJIS_CHARSET);
    source.SetColor(clRed);
    source.SetStyle(fsBold | fsItalic);
    source.SetPitch(fpFixed);

    TFont font;
    int changes = 0;
    font.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &font);
        ++changes;
    };
    // Seven settings differ or may differ here, yet the whole copy must be reported as one change.
    font.CopyFrom(source);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(font.Name(), L"IPAGothic");
    EXPECT_EQ(font.Height(), -15);
    EXPECT_EQ(font.PixelsPerInch(), 144);
    EXPECT_EQ(font.Charset(), SHIFTJIS_CHARSET);
    EXPECT_EQ(font.Color(), clRed);
    EXPECT_EQ(font.Style(), fsBold | fsItalic);
    EXPECT_EQ(font.Pitch(), fpFixed);

    // Setting values the font already has must leave the count at 1; the blue set afterwards
    // proves that the handler still works.
    font.SetName(L"IPAGothic");
    font.SetHeight(-15);
    font.SetColor(clRed);
    font.SetStyle(fsBold | fsItalic);
    EXPECT_EQ(changes, 1);
    font.SetColor(clBlue);
    EXPECT_EQ(changes, 2);

    // The message names the source class first and the target second. The colour check after it
    // shows that the refused copy left the font as it was.
    try {
        font.CopyFrom(TPen());
        FAIL() << "a pen was copied into a font";
    } catch (const rtl::EConvertError& e) {
        EXPECT_EQ(e.what(), rtl::Format(rtl::LoadStr(rtl::SAssignError), {"TPen", "TFont"}));
    }
    EXPECT_EQ(font.Color(), clBlue);
}

TEST(GraphicsObjects, AGdiObjectIsMadeAgainOnlyWhenWhatItIsMadeFromChanges)
{
    TFont font;
    HGDIOBJ made = font.Handle();
    // A LOGFONT has no colour, so a new colour needs no new font and the handle stays; bold is
    // part of the LOGFONT and does need one.
    font.SetColor(clRed);
    EXPECT_EQ(font.Handle(), made);
    font.SetStyle(fsBold);
    EXPECT_NE(font.Handle(), made);
    // GetObjectType gives 0 for a handle that is no longer a GDI object, so this shows that the
    // old font was deleted and not leaked.
    EXPECT_EQ(GetObjectType(made), 0u);
    LOGFONTW log{};
    GetObjectW(font.Handle(), sizeof log, &log);
    EXPECT_EQ(log.lfWeight, FW_BOLD);

    TPen pen;
    made = pen.Handle();
    // The mode is a setting of the device context that is drawn on, not of the GDI pen, so the
    // handle must survive it. The width is in the LOGPEN.
    pen.SetMode(pmXor);
    EXPECT_EQ(pen.Handle(), made);
    pen.SetWidth(3);
    EXPECT_NE(pen.Handle(), made);
    EXPECT_EQ(GetObjectType(made), 0u);
    LOGPEN logPen{};
    GetObjectW(pen.Handle(), sizeof logPen, &logPen);
    EXPECT_EQ(logPen.lopnWidth.x, 3);

    TBrush brush;
    made = brush.Handle();
    // clBtnFace names a system colour and is no RGB value itself. The brush has to be made from
    // what GetSysColor returns, and the LOGBRUSH read back shows that.
    brush.SetColor(clBtnFace);
    EXPECT_NE(brush.Handle(), made);
    EXPECT_EQ(GetObjectType(made), 0u);
    LOGBRUSH logBrush{};
    GetObjectW(brush.Handle(), sizeof logBrush, &logBrush);
    EXPECT_EQ(logBrush.lbColor, GetSysColor(COLOR_BTNFACE));
}

TEST(GraphicsObjects, DescriptionsReachFontsPensAndBrushesByDottedPaths)
{
    // The description knows the class by name alone, so it is registered before the text is
    // loaded.
    RegisterComponentClass(TShapeProbe::StaticClass());
    TTestForm form(nullptr);
    LoadText(form, "object Form1: TTestForm\r\n"
                   "  object Shape1: TShapeProbe\r\n"
                   "    Brush.Color = clBtnFace\r\n"
                   "    Brush.Style = bsDiagCross\r\n"
                   "    Font.Charset = SHIFTJIS_CHARSET\r\n"
                   "    Font.Name = 'IPAGothic'\r\n"
                   "    Font.Style = [fsBold, fsUnderline]\r\n"
                   "    Pen.Color = 255\r\n"
                   "    Pen.Mode = pmNotXor\r\n"
                   "    Pen.Style = psDot\r\n"
                   "    Pen.Width = 2\r\n"
                   "  end\r\n"
                   "end\r\n");
    auto* shape = dynamic_cast<TShapeProbe*>(form.FindComponent("Shape1"));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->Brush()->Color(), clBtnFace);
    EXPECT_EQ(shape->Brush()->Style(), bsDiagCross);
    EXPECT_EQ(shape->Font()->Charset(), SHIFTJIS_CHARSET);
    EXPECT_EQ(shape->Font()->Name(), L"IPAGothic");
    EXPECT_EQ(shape->Font()->Style(), fsBold | fsUnderline);
    // The description gave the plain number 255, which is 0x0000FF. A COLORREF keeps red in its
    // lowest byte, so this is clRed.
    EXPECT_EQ(shape->Pen()->Color(), clRed);
    EXPECT_EQ(shape->Pen()->Mode(), pmNotXor);
    EXPECT_EQ(shape->Pen()->Style(), psDot);
    EXPECT_EQ(shape->Pen()->Width(), 2);
}
