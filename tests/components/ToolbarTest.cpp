// Tolvex's toolbar: the five tool buttons of the main window, loaded from
// its description with their places, captions, hints, colours and fonts,
// and answering the mouse.
#include "ShineSpdBtn/ShineSpdBtn.h"

#include "../platform/UserInput.h"

#include "app/ProgramClasses.h"
#include "app/Unit1.h"

#include "Application.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace platform;
using namespace components;

TEST(Toolbar, TheMainWindowHoldsItsFiveToolButtons)
{
    // The form builds its controls from a description that names their classes, so the classes are
    // registered and the application is initialised before the constructor runs.
    RegisterProgramClasses();
    Application().Initialize();
    const auto form = std::make_unique<TForm1>(nullptr);
    struct Case {
        const char* name;
        int left, width;
        const wchar_t* caption;
        const wchar_t* hint;
        TColor face, fontColor;
        TFontStyles fontStyle;
        TColor activeColor;
        TFontStyles activeStyle;
    };
    // The rows follow the panel from left to right, not the button numbers. The buttons leave
    // gaps: Button1 ends at 8 + 137 = 145 and Button3 starts at 152. A style of 0 is the empty
    // set, a plain font.
    const Case cases[] = {
        {"Button1", 8, 137, L"Open binary to text", L"binary(dfm) を Text で開く", 0xAACABD, clBtnText, 0,
         clActiveCaption, fsItalic},
        {"Button3", 152, 113, L"Save Text", L"Text(dfm) で保存", 0xD7E6E0, clBtnText, 0, clActiveCaption, fsItalic},
        {"Button5", 280, 113, L"binary to text", L"編集中の binary\u3000を text に変換", 0xD9B9AA, clWhite, fsItalic,
         clRed, 0},
        {"Button4", 413, 113, L"Open text", L"Text で開く", 0xE1E3D9, clBtnText, 0, clBlue, fsItalic},
        {"Button2", 536, 137, L"Save text to binary", L"Text を binary(dfm) で保存", 0xB9BFA4, clBtnText, 0, clBlue,
         fsItalic},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* button = dynamic_cast<TShineSpeedButton*>(form->FindComponent(c.name));
        // A name that is not found and a component of another class both end as null here. The
        // assertion leaves the test, since the checks below dereference the pointer.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->Parent(), form->Panel1);
        EXPECT_EQ(button->Left(), c.left);
        EXPECT_EQ(button->Top(), 8);
        EXPECT_EQ(button->Width(), c.width);
        EXPECT_EQ(button->Height(), 25);
        EXPECT_EQ(button->Caption(), c.caption);
        EXPECT_EQ(button->Hint(), c.hint);
        EXPECT_TRUE(button->ShowHint());
        EXPECT_EQ(button->Colors()->Color(), c.face);
        EXPECT_EQ(button->PressedColors()->Color(), clBtnHighlight);
        // The normal and the active font share face, height and charset; they differ in colour and
        // style, which are checked apart below.
        for (TFont* font : {button->Font(), button->ActiveFont()}) {
            EXPECT_EQ(font->Name(), L"ＭＳ Ｐゴシック");
            EXPECT_EQ(font->Height(), -15);
            EXPECT_EQ(font->Charset(), SHIFTJIS_CHARSET);
        }
        EXPECT_EQ(button->Font()->Color(), c.fontColor);
        EXPECT_EQ(button->Font()->Style(), c.fontStyle);
        EXPECT_EQ(button->ActiveFont()->Color(), c.activeColor);
        EXPECT_EQ(button->ActiveFont()->Style(), c.activeStyle);
    }

    // Under the mouse a button shines, pressed it sinks, released it clicks.
    userinput::ShowForm(*form);
    auto* button = dynamic_cast<TShineSpeedButton*>(form->FindComponent("Button4"));
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->OnClick = [&clicks](TObject*) { ++clicks; };
    // The point (20, 12) lies inside Button4, which is 113 by 25. Each step starts from the state
    // the step before left: hot, pressed, then hot again, because the mouse is still over the
    // button after the click.
    userinput::MoveTo(button, 20, 12);
    EXPECT_EQ(button->State(), stHot);
    userinput::Mouse(MOUSEEVENTF_LEFTDOWN);
    EXPECT_EQ(button->State(), stPressed);
    userinput::Mouse(MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->State(), stHot);
    // The buttons start at (8, 8), so (5, 2) is bare panel and the button falls back to its
    // resting state.
    userinput::MoveTo(form->Panel1, 5, 2);
    EXPECT_EQ(button->State(), stUp);
}
