// The tool button's model: its defaults, what each setter does (and that an
// unchanged value does nothing), colour sets and fonts copied and kept
// apart, the glyph held at 32 bits, and the button in form descriptions,
// written and read back.
#include "ShineSpdBtn/ShineSpdBtn.h"

#include "../graphics/BitmapFileBytes.h"
#include "../platform/TestForm.h"
#include "rtl/Exception.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using namespace components;
using testing_forms::LoadText;
using testing_forms::WrittenText;

namespace {

// Counts the requests to repaint.
class TCountingButton : public TShineSpeedButton {
public:
    explicit TCountingButton(TComponent* owner) : TShineSpeedButton(owner) {}

    // Public so that InvalidationsOf can reset and read it.
    int invalidations = 0;

    void Invalidate() override
    {
        // The request is counted and then passed on, so the button under test behaves like an
        // ordinary one.
        ++invalidations;
        TShineSpeedButton::Invalidate();
    }
};

// Runs change and says how often the button asked to be repainted.
int InvalidationsOf(TCountingButton& button, const std::function<void()>& change)
{
    // Starting from zero keeps requests made by the constructor or by earlier changes out of the
    // count.
    button.invalidations = 0;
    change();
    return button.invalidations;
}

// A 4 x 2 picture of 24 bits: an olive ground with one red pixel.
std::string GlyphFile()
{
    std::string rows;
    // Pixels are stored blue, green, red, so the second one, with only its last byte set, is red.
    // The length is given because the strings contain zero bytes, where a plain append would stop.
    // Four pixels make 12 bytes a row, already a multiple of four, so the rows need no padding.
    for (int i = 0; i < 8; ++i)
        rows.append(i == 1 ? "\x00\x00\xFF" : "\x00\x80\x80", 3);
    // A negative height stores the top row first, which puts the red pixel at column 1 of the top
    // row.
    return bitmapfilebytes::FileBytes({.width = 4, .height = -2, .bits = 24, .rows = rows});
}

// Goes through the bitmap's own loading, so a glyph filled this way arrives with 24 bits and the
// button has to convert it.
void LoadPicture(TBitmap& bitmap)
{
    rtl::TMemoryStream file(GlyphFile());
    bitmap.LoadFromStream(file);
}

// The names of the properties a description stores, in its order.
std::vector<std::string> StoredNames(const std::string& text)
{
    std::vector<std::string> names;
    // Begins after the first line, which names the object. Every line, the last one included, has
    // to end in a line break: only then does the final step land on text.size() and end the loop.
    for (std::size_t line = text.find("\r\n") + 2; line < text.size(); line = text.find("\r\n", line) + 2) {
        const std::size_t equals = text.find(" = ", line);
        // The search for " = " may run on into a later line, so a hit only counts if it comes
        // before this line's break. That also passes over the closing end. In "  Left = 8" the
        // sign is at 6, and 6 - 2 = 4 characters from position 2 give Left.
        if (equals < text.find("\r\n", line))
            names.push_back(text.substr(line + 2, equals - line - 2));
    }
    return names;
}

}  // namespace

TEST(ShineButton, AFreshButtonHasTheDefaults)
{
    TShineSpeedButton button(nullptr);
    EXPECT_EQ(button.Width(), 25);
    EXPECT_EQ(button.Height(), 25);
    EXPECT_TRUE(button.Caption().empty());
    EXPECT_EQ(button.State(), stUp);
    // Compared as a whole, so an additional style flag would fail here as well.
    EXPECT_EQ(button.ControlStyle(), csCaptureMouse | csOpaque | csDoubleClicks);
    EXPECT_EQ(button.GroupIndex(), 0);
    EXPECT_FALSE(button.Down());
    EXPECT_FALSE(button.ClickDownHook());
    EXPECT_FALSE(button.AccelCharDown());
    EXPECT_EQ(button.FrameType(), ftNormalFrame);
    EXPECT_FALSE(button.Transparent());
    EXPECT_TRUE(button.ActiveFrame());
    EXPECT_TRUE(button.UpFrame());
    EXPECT_TRUE(button.DownFrame());
    EXPECT_EQ(button.ActiveImage(), aiFrameLight);
    EXPECT_EQ(button.DisabledImage(), diDefault);
    EXPECT_EQ(button.DisabledHighlight(), clBtnHighlight);
    EXPECT_EQ(button.DisabledShadow(), clBtnShadow);
    // The low byte is red, so this value is yellow; the next test passes it as clYellow.
    EXPECT_EQ(button.ShineColor(), 0x00FFFFu);
    EXPECT_FALSE(button.AllowAllUp());
    EXPECT_EQ(button.Layout(), blGlyphLeft);
    EXPECT_EQ(button.Margin(), -1);
    EXPECT_EQ(button.Spacing(), 4);
    EXPECT_EQ(button.Font()->Color(), clBtnText);
    EXPECT_EQ(button.ActiveFont()->Color(), clActiveCaption);
    EXPECT_TRUE(button.Glyph()->Empty());
    EXPECT_EQ(button.Glyph()->TransparentColor(), clOlive);
    // The two sets start out alike in these six values. Only their face colours differ, and those
    // are checked after the loop.
    for (TShineBtnColors* colors : {button.Colors(), button.PressedColors()}) {
        EXPECT_EQ(colors->Highlight(), clBtnHighlight);
        EXPECT_EQ(colors->Shadow(), clBtnShadow);
        EXPECT_EQ(colors->DarkShadow(), clWindowFrame);
        EXPECT_EQ(colors->GradColor(), clBlue);
        EXPECT_FALSE(colors->GradVertical());
        EXPECT_FALSE(colors->Gradation());
    }
    EXPECT_EQ(button.Colors()->Color(), clBtnFace);
    EXPECT_EQ(button.PressedColors()->Color(), clBtnHighlight);
}

TEST(ShineButton, APlainValueRepaintsOnlyWhenItChanges)
{
    TCountingButton button(nullptr);
    // The first action sets the value the button already holds, the second a different one.
    struct Case {
        const char* what;
        std::function<void()> same, other;
    };
    // All cases share one button, so each first action has to repeat that property's default and
    // each property may appear only once. Nested objects are in the table too: a change in a
    // colour set or a font has to reach the button that holds it.
    const Case cases[] = {
        {"ClickDownHook", [&] { button.SetClickDownHook(false); }, [&] { button.SetClickDownHook(true); }},
        {"AccelCharDown", [&] { button.SetAccelCharDown(false); }, [&] { button.SetAccelCharDown(true); }},
        {"FrameType", [&] { button.SetFrameType(ftNormalFrame); }, [&] { button.SetFrameType(ftFlatFrame); }},
        {"Transparent", [&] { button.SetTransparent(false); }, [&] { button.SetTransparent(true); }},
        {"ActiveFrame", [&] { button.SetActiveFrame(true); }, [&] { button.SetActiveFrame(false); }},
        {"UpFrame", [&] { button.SetUpFrame(true); }, [&] { button.SetUpFrame(false); }},
        {"DownFrame", [&] { button.SetDownFrame(true); }, [&] { button.SetDownFrame(false); }},
        {"ActiveImage", [&] { button.SetActiveImage(aiFrameLight); }, [&] { button.SetActiveImage(aiMaskLight); }},
        {"DisabledImage", [&] { button.SetDisabledImage(diDefault); },
         [&] { button.SetDisabledImage(diGrayscale); }},
        {"DisabledHighlight", [&] { button.SetDisabledHighlight(clBtnHighlight); },
         [&] { button.SetDisabledHighlight(clWhite); }},
        {"DisabledShadow", [&] { button.SetDisabledShadow(clBtnShadow); },
         [&] { button.SetDisabledShadow(clBlack); }},
        {"ShineColor", [&] { button.SetShineColor(clYellow); }, [&] { button.SetShineColor(clRed); }},
        {"Layout", [&] { button.SetLayout(blGlyphLeft); }, [&] { button.SetLayout(blGlyphTop); }},
        {"Margin", [&] { button.SetMargin(-1); }, [&] { button.SetMargin(-7); }},
        {"Spacing", [&] { button.SetSpacing(4); }, [&] { button.SetSpacing(0); }},
        {"Colors.Gradation", [&] { button.Colors()->SetGradation(false); },
         [&] { button.Colors()->SetGradation(true); }},
        {"PressedColors.Shadow", [&] { button.PressedColors()->SetShadow(clBtnShadow); },
         [&] { button.PressedColors()->SetShadow(clGray); }},
        {"Font.Color", [&] { button.Font()->SetColor(clBtnText); }, [&] { button.Font()->SetColor(clRed); }},
        {"ActiveFont.Height", [&] { button.ActiveFont()->SetHeight(-12); },
         [&] { button.ActiveFont()->SetHeight(-20); }},
        {"Caption", [&] { button.SetCaption(L""); }, [&] { button.SetCaption(L"Go"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unchanged value has to go first, as the second action replaces the default it relies
        // on. A change may ask for more than one repaint, so only the lower bound is fixed for it.
        EXPECT_EQ(InvalidationsOf(button, c.same), 0);
        EXPECT_GE(InvalidationsOf(button, c.other), 1);
    }
    // The control's own font, a new caption and new system colours only repaint it.
    for (UINT notification : {nfFontChanged, nfTextChanged, nfSysColorChange})
        EXPECT_EQ(InvalidationsOf(button, [&] { button.Perform(notification); }), 1);
    // Margin and Spacing take any number.
    EXPECT_EQ(button.Margin(), -7);
    // Both values were left behind by the table above, and neither was clamped.
    EXPECT_EQ(button.Spacing(), 0);
}

TEST(ShineButton, ColourSetsFontsAndGlyphsAreCopiedAndRepaintEvenWhenEqual)
{
    TCountingButton button(nullptr);
    // A fresh button holds values equal to the first one's, so the repaints below come from the
    // copying itself and not from a difference.
    TShineSpeedButton other(nullptr);
    EXPECT_GE(InvalidationsOf(button, [&] { button.SetColors(other.Colors()); }), 1);
    EXPECT_GE(InvalidationsOf(button, [&] { button.SetPressedColors(other.PressedColors()); }), 1);
    EXPECT_GE(InvalidationsOf(button, [&] { button.SetFont(other.Font()); }), 1);
    EXPECT_GE(InvalidationsOf(button, [&] { button.SetActiveFont(other.ActiveFont()); }), 1);
    EXPECT_GE(InvalidationsOf(button, [&] { button.SetGlyph(other.Glyph()); }), 1);
    // A null glyph is a valid request that empties the picture, and it repaints even if there was
    // none. A null font, in contrast, changes nothing.
    EXPECT_GE(InvalidationsOf(button, [&] { button.SetGlyph(nullptr); }), 1);
    // An empty font is ignored.
    EXPECT_EQ(InvalidationsOf(button, [&] { button.SetFont(nullptr); }), 0);
    EXPECT_EQ(InvalidationsOf(button, [&] { button.SetActiveFont(nullptr); }), 0);
    EXPECT_EQ(button.Font()->Color(), clBtnText);

    TFont font;
    font.SetColor(clRed);
    font.SetHeight(-20);
    // Colour and height both differ from the defaults, so the checks below can only pass if they
    // were copied.
    button.SetActiveFont(&font);
    EXPECT_EQ(button.ActiveFont()->Color(), clRed);
    EXPECT_EQ(button.ActiveFont()->Height(), -20);
    // The button keeps a font object of its own, so the caller's may change or go away afterwards.
    EXPECT_NE(button.ActiveFont(), &font);
    font.SetColor(clBlue);
    EXPECT_EQ(button.ActiveFont()->Color(), clRed);
}

TEST(ShineButton, AColourSetTakesAllSevenValuesAndStaysApart)
{
    TCountingButton button(nullptr);
    TShineSpeedButton source(nullptr);
    // Belongs to the source button. It is changed in place here and then handed to the other
    // button as the set to copy.
    TShineBtnColors* from = source.Colors();
    // All seven values are moved off their defaults, so one left out of the copy would show up
    // below.
    from->SetHighlight(clWhite);
    from->SetShadow(clGray);
    from->SetDarkShadow(clBlack);
    from->SetGradColor(clRed);
    from->SetGradVertical(true);
    from->SetGradation(true);
    from->SetColor(0xAACABD);

    EXPECT_GE(InvalidationsOf(button, [&] { button.SetColors(from); }), 1);
    const TShineBtnColors* to = button.Colors();
    EXPECT_EQ(to->Highlight(), clWhite);
    EXPECT_EQ(to->Shadow(), clGray);
    EXPECT_EQ(to->DarkShadow(), clBlack);
    EXPECT_EQ(to->GradColor(), clRed);
    EXPECT_TRUE(to->GradVertical());
    EXPECT_TRUE(to->Gradation());
    EXPECT_EQ(to->Color(), 0xAACABDu);

    // Later changes to either reach only that one.
    from->SetColor(clLime);
    EXPECT_EQ(to->Color(), 0xAACABDu);
    // The button is not tied to the set it copied from: a change there does not ask this button
    // for a repaint.
    EXPECT_EQ(InvalidationsOf(button, [&] { from->SetShadow(clNavy); }), 0);
    button.Colors()->SetShadow(clMaroon);
    EXPECT_EQ(from->Shadow(), clNavy);

    // Copying into a destination fires the destination's OnChange.
    int changes = 0;
    // A set can stand alone without a button. The constructor's argument is its face colour.
    TShineBtnColors dest(clBtnFace);
    // The handler is attached after construction, so the counter sees nothing but the copy. The
    // sender has to be the destination, not the set that was copied from.
    dest.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &dest);
        ++changes;
    };
    // The button's pressed set was never touched in this test, so its face colour is still the
    // default clBtnHighlight, while the destination started with clBtnFace.
    button.PressedColors()->CopyColorsTo(&dest);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dest.Color(), clBtnHighlight);
}

TEST(ShineButton, AColourSetRefusesEveryOtherClassAndKeepsItsValues)
{
    // Red is not the default face of either set in a button, so the check after the refusals would
    // notice a reset.
    TShineBtnColors colors(clRed);
    TFont font;
    EXPECT_THROW(colors.CopyColorsFrom(&font), rtl::EConvertError);
    EXPECT_THROW(colors.CopyColorsFrom(nullptr), rtl::EConvertError);
    EXPECT_THROW(colors.CopyColorsTo(&font), rtl::EConvertError);
    EXPECT_THROW(colors.CopyColorsTo(nullptr), rtl::EConvertError);
    // Neither side may be changed by a refused copy, so the font is checked as well as the set.
    EXPECT_EQ(colors.Color(), clRed);
    EXPECT_EQ(font.Color(), clWindowText);
    // EXPECT_THROW cannot look at the message, so the call is repeated to read it. That it throws
    // at all is settled above; this block alone would also pass without an exception.
    try {
        colors.CopyColorsTo(&font);
    } catch (const rtl::EConvertError& e) {
        EXPECT_STREQ(e.what(), "TShineBtnColors を TFont に代入することはできません");
    }
    // The message names the source first and the destination second, and a null source appears as
    // nil.
    try {
        colors.CopyColorsFrom(nullptr);
    } catch (const rtl::EConvertError& e) {
        EXPECT_STREQ(e.what(), "nil を TShineBtnColors に代入することはできません");
    }
}

TEST(ShineButton, TheGlyphIsHeldAt32BitsAndCopied)
{
    TCountingButton button(nullptr);
    // The picture is loaded straight into the button's own bitmap, without SetGlyph. The button
    // still has to notice the change, repaint and convert the picture.
    EXPECT_GE(InvalidationsOf(button, [&] { LoadPicture(*button.Glyph()); }), 1);
    EXPECT_EQ(button.Glyph()->PixelFormat(), pf32bit);
    EXPECT_EQ(button.Glyph()->Width(), 4);
    EXPECT_EQ(button.Glyph()->Height(), 2);
    // The second pixel of the top row is the red one of GlyphFile. Pixel values have red in the
    // high byte, and the mask drops the fourth byte, which carries no colour here.
    EXPECT_EQ(static_cast<const std::uint32_t*>(button.Glyph()->ScanLine(0))[1] & 0xFFFFFF, 0xFF0000u);

    TBitmap picture;
    LoadPicture(picture);
    // With 8 bits in the source, SetGlyph has to convert its copy, and the check on picture shows
    // that the caller's bitmap keeps its format.
    picture.SetPixelFormat(pf8bit);
    TShineSpeedButton other(nullptr);
    other.SetGlyph(&picture);
    EXPECT_EQ(other.Glyph()->PixelFormat(), pf32bit);
    EXPECT_EQ(picture.PixelFormat(), pf8bit);
    // Shrinking the source afterwards must not reach the button's copy, which stays 4 wide.
    picture.SetSize(1, 1);
    EXPECT_EQ(other.Glyph()->Width(), 4);

    // A picture set in another format by hand comes back to 32 bits.
    other.Glyph()->SetPixelFormat(pf24bit);
    EXPECT_EQ(other.Glyph()->PixelFormat(), pf32bit);

    // Here the glyph holds a picture, so this shows that null really empties it and takes the size
    // back to 0 by 0.
    other.SetGlyph(nullptr);
    EXPECT_TRUE(other.Glyph()->Empty());
    EXPECT_EQ(other.Glyph()->Width(), 0);
    EXPECT_EQ(other.Glyph()->Height(), 0);
}

TEST(ShineButton, TransparentTakesAwayTheOpaqueStyleAndGivesItBack)
{
    TShineSpeedButton button(nullptr);
    button.SetTransparent(true);
    // An opaque control covers its whole area. A transparent one does not, so this flag has to go
    // while the others stay.
    EXPECT_EQ(button.ControlStyle() & csOpaque, 0u);
    EXPECT_NE(button.ControlStyle() & csCaptureMouse, 0u);
    button.SetTransparent(false);
    // The exact starting value is back, so switching there and back neither loses nor adds a flag.
    EXPECT_EQ(button.ControlStyle(), csCaptureMouse | csOpaque | csDoubleClicks);
}

TEST(ShineButtonDescription, ADefaultButtonStoresOnlyTheFaceColoursOfItsColourSets)
{
    TShineSpeedButton button(nullptr);
    button.SetName("Button1");
    // Comparing vectors checks the order along with the names. The face colours are stored even at
    // their defaults and the other six values of a set are not, whereas both fonts are stored with
    // all five of their properties.
    EXPECT_EQ(StoredNames(WrittenText(button)),
              (std::vector<std::string>{"Left", "Top", "Width", "Height", "Font.Charset", "Font.Color", "Font.Height",
                                        "Font.Name", "Font.Style", "Colors.Color", "PressedColors.Color",
                                        "ActiveFont.Charset", "ActiveFont.Color", "ActiveFont.Height",
                                        "ActiveFont.Name", "ActiveFont.Style"}));
    // System colours are written by name, so a description read on another system takes on that
    // system's colours.
    const std::string text = WrittenText(button);
    EXPECT_NE(text.find("  Colors.Color = clBtnFace\r\n"), std::string::npos);
    EXPECT_NE(text.find("  PressedColors.Color = clBtnHighlight\r\n"), std::string::npos);
    EXPECT_NE(text.find("  Font.Color = clBtnText\r\n"), std::string::npos);
    EXPECT_NE(text.find("  ActiveFont.Color = clActiveCaption\r\n"), std::string::npos);
}

TEST(ShineButtonDescription, EveryPropertyComesBackFromWhatIsWritten)
{
    TShineSpeedButton button(nullptr);
    button.SetName("Button1");
    // Nearly every value differs from the default, so a property that was not read would be
    // noticed below. The face colour 11193021 is 0xAACABD in decimal, a colour given as a number
    // beside others given by name.
    LoadText(button, "object Button1: TShineSpeedButton\r\n"
                     "  Left = 8\r\n"
                     "  Top = 4\r\n"
                     "  Width = 137\r\n"
                     "  Height = 25\r\n"
                     "  Hint = 'hint'\r\n"
                     "  GroupIndex = 2\r\n"
                     "  Down = True\r\n"
                     "  ClickDownHook = True\r\n"
                     "  AccelCharDown = True\r\n"
                     "  FrameType = ftEnclosedFrame\r\n"
                     "  Transparent = True\r\n"
                     "  ActiveFrame = False\r\n"
                     "  UpFrame = False\r\n"
                     "  DownFrame = False\r\n"
                     "  ActiveImage = aiMaskLight\r\n"
                     "  DisabledImage = diMaskTrans\r\n"
                     "  DisabledHighlight = clWhite\r\n"
                     "  DisabledShadow = clBlack\r\n"
                     "  Colors.Highlight = clWhite\r\n"
                     "  Colors.GradColor = clRed\r\n"
                     "  Colors.GradVertical = True\r\n"
                     "  Colors.Gradation = True\r\n"
                     "  Colors.Color = 11193021\r\n"
                     "  PressedColors.DarkShadow = clNavy\r\n"
                     "  PressedColors.Color = clBtnHighlight\r\n"
                     "  ShineColor = clRed\r\n"
                     "  Font.Color = clWhite\r\n"
                     "  Font.Style = [fsItalic]\r\n"
                     "  ActiveFont.Color = clRed\r\n"
                     "  AllowAllUp = True\r\n"
                     "  Layout = blGlyphBottom\r\n"
                     "  Margin = 2\r\n"
                     "  Spacing = 1\r\n"
                     "  Caption = '&Open'\r\n"
                     "end\r\n");
    EXPECT_EQ(button.Left(), 8);
    EXPECT_EQ(button.GroupIndex(), 2);
    // GroupIndex comes first, so Down takes.
    EXPECT_TRUE(button.Down());
    EXPECT_TRUE(button.ClickDownHook());
    EXPECT_TRUE(button.AccelCharDown());
    EXPECT_EQ(button.FrameType(), ftEnclosedFrame);
    EXPECT_TRUE(button.Transparent());
    // Reading Transparent has to go through its setter, since the control style changes along with
    // it.
    EXPECT_EQ(button.ControlStyle() & csOpaque, 0u);
    EXPECT_FALSE(button.ActiveFrame());
    EXPECT_FALSE(button.UpFrame());
    EXPECT_FALSE(button.DownFrame());
    EXPECT_EQ(button.ActiveImage(), aiMaskLight);
    EXPECT_EQ(button.DisabledImage(), diMaskTrans);
    EXPECT_EQ(button.DisabledHighlight(), clWhite);
    EXPECT_EQ(button.DisabledShadow(), clBlack);
    EXPECT_EQ(button.Colors()->Highlight(), clWhite);
    EXPECT_TRUE(button.Colors()->Gradation());
    EXPECT_EQ(button.Colors()->Color(), 0xAACABDu);
    EXPECT_EQ(button.PressedColors()->DarkShadow(), clNavy);
    EXPECT_EQ(button.ShineColor(), clRed);
    // The style is a set of flags, so the single flag is cast to the set's type for the
    // comparison.
    EXPECT_EQ(button.Font()->Style(), static_cast<TFontStyles>(fsItalic));
    EXPECT_EQ(button.ActiveFont()->Color(), clRed);
    EXPECT_TRUE(button.AllowAllUp());
    EXPECT_EQ(button.Layout(), blGlyphBottom);
    EXPECT_EQ(button.Margin(), 2);
    EXPECT_EQ(button.Spacing(), 1);
    EXPECT_EQ(button.Caption(), L"&Open");

    // Written, then read into a fresh button, it writes the same again.
    LoadPicture(*button.Glyph());
    // The glyph is loaded only now, so the text written here holds picture data that the
    // description above did not have.
    const std::string written = WrittenText(button);
    EXPECT_NE(written.find("  Glyph.Data = {"), std::string::npos);
    TShineSpeedButton again(nullptr);
    LoadText(again, written);
    // Equal texts cover every stored property at once, the glyph's bytes included. A property
    // missing from both texts would go unnoticed here, which is what the separate checks above are
    // for.
    EXPECT_EQ(WrittenText(again), written);
    // The glyph read from a description is held at 32 bits like one that was set or loaded.
    EXPECT_EQ(again.Glyph()->PixelFormat(), pf32bit);
}
