// The form preview: opened from the View menu and by F12, it shows the
// editor's text as the picture of its form (read back from the window's
// pixels), follows the text a moment after it changes, shows the
// converter's message for a text that does not convert, takes the caret to
// an object's line when the object is clicked, keeps its place between runs,
// and lays out Tolvex's own window where the running window has its controls.
#include "MainWindowFixture.h"

#include "../platform/Pixels.h"

#include "AnsiText.h"
#include "app/TextLines.h"
#include "formpicture/FormLayout.h"

#include <chrono>
#include <thread>

using namespace mainwindow;

namespace {

// A small form: a button and a yellow label on the grey of the form.
const wchar_t smallForm[] = L"object Form1: TForm1\r\n"
                            L"  Caption = 'Small'\r\n"
                            L"  ClientWidth = 200\r\n"
                            L"  ClientHeight = 100\r\n"
                            L"  object Button1: TButton\r\n"
                            L"    Left = 10\r\n"
                            L"    Top = 10\r\n"
                            L"    Width = 75\r\n"
                            L"    Height = 25\r\n"
                            L"    Caption = 'OK'\r\n"
                            L"  end\r\n"
                            L"  object Label1: TLabel\r\n"
                            L"    Left = 10\r\n"
                            L"    Top = 50\r\n"
                            L"    Width = 60\r\n"
                            L"    Height = 15\r\n"
                            L"    Caption = 'Name'\r\n"
                            L"    Color = clYellow\r\n"
                            L"  end\r\n"
                            L"end\r\n";

const COLORREF face = RGB(0xC0, 0xC0, 0xC0);
const COLORREF shadow = RGB(0x80, 0x80, 0x80);
const COLORREF yellow = RGB(0xFF, 0xFF, 0x00);
const pixels::TLegend colors = {{'W', pixels::white}, {'K', pixels::black}, {'F', face}, {'S', shadow}, {'Y', yellow}};

class FormPreview : public MainWindowFixture {
protected:
    TFormPreview& Preview() const { return form->FormPreview(); }

    // The text typed into the editor as a paste would put it there.
    void SetEditorText(const std::wstring& text)
    {
        form->ExtMemo1->Lines()->SetText(text);
        Application().ProcessMessages();
    }

    // Messages handled for a while, as the program's loop handles them.
    static void Wait(std::chrono::milliseconds time)
    {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            Application().ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    const formpicture::TLaidObject& Laid(const std::string& path) const
    {
        for (const formpicture::TLaidObject& object : Preview().Layout()->objects)
            if (object.path == path)
                return object;
        ADD_FAILURE() << "no object " << path;
        return Preview().Layout()->objects.front();
    }

    // What the preview window shows of an object's rectangle of the form's client area.
    pixels::TPicture Shown(const formpicture::TRect& r) const
    {
        const POINT origin = Preview().PictureOrigin();
        pixels::TSurface surface(Preview().WindowHandle(), {origin.x + r.x, origin.y + r.y, origin.x + r.Right(),
                                                              origin.y + r.Bottom()});
        return surface.Picture(colors);
    }
};

// The corners of a picture, n pixels square, top-left, top-right,
// bottom-left, bottom-right.
std::vector<std::string> Corners(const pixels::TPicture& picture, std::size_t n)
{
    std::vector<std::string> corners;
    const std::size_t w = picture[0].size(), h = picture.size();
    using TPlace = std::pair<std::size_t, std::size_t>;
    for (const auto& [x, y] : {TPlace{0, 0}, TPlace{w - n, 0}, TPlace{0, h - n}, TPlace{w - n, h - n}}) {
        std::string corner;
        for (std::size_t row = 0; row < n; ++row)
            corner += picture[y + row].substr(x, n) + (row + 1 < n ? "|" : "");
        corners.push_back(corner);
    }
    return corners;
}

}  // namespace

TEST_F(FormPreview, ShowsTheButtonAndTheLabelOfTheText)
{
    SetEditorText(smallForm);
    userinput::Keys({VK_F12});
    ASSERT_TRUE(IsWindowVisible(Preview().WindowHandle()));
    ASSERT_NE(Preview().Layout(), nullptr);
    Preview().Update();

    const formpicture::TLaidObject& button = Laid("Form1.Button1");
    EXPECT_EQ(button.bounds, (formpicture::TRect{10, 10, 75, 25}));
    // A raised button: white and black outside, its face and shadow inside.
    const pixels::TPicture buttonPixels = Shown(button.bounds);
    EXPECT_EQ(Corners(buttonPixels, 3), (std::vector<std::string>{"WWW|WFF|WFF", "WWK|FSK|FSK", "WFF|WSS|KKK",
                                                                    "FSK|SSK|KKK"}));
    // Inside the edges: its face, and its caption in black (and the
    // blended pixels of the glyphs' edges).
    std::string inside;
    for (std::size_t y = 2; y + 2 < buttonPixels.size(); ++y)
        inside += buttonPixels[y].substr(2, buttonPixels[y].size() - 4);
    EXPECT_EQ(inside.find_first_not_of("FK?"), std::string::npos) << inside;
    EXPECT_GT(std::count(inside.begin(), inside.end(), 'K'), 5);

    // The label: its colour over its whole place, its caption in black on it,
    // the form's grey around it.
    const formpicture::TLaidObject& label = Laid("Form1.Label1");
    const pixels::TPicture labelPixels = Shown(label.bounds.Inset(-1));
    EXPECT_EQ(Corners(labelPixels, 2), (std::vector<std::string>{"FF|FY", "FF|YF", "FY|FF", "YF|FF"}));
    std::string middle = labelPixels[labelPixels.size() / 2];
    EXPECT_NE(middle.find('K'), std::string::npos) << middle;
    EXPECT_EQ(middle.find_first_not_of("KY?", 1), middle.size() - 1) << middle;
}

TEST_F(FormPreview, FollowsTheTextAndShowsTheMessageOfATextThatDoesNotConvert)
{
    SetEditorText(smallForm);
    Choose("vFormPreview");
    ASSERT_NE(Preview().Layout(), nullptr);
    EXPECT_EQ(Preview().Layout()->objects.size(), 3u);

    // Line 4 loses its " = ".
    std::wstring broken = smallForm;
    broken.replace(broken.find(L"ClientHeight = 100"), 18, L"ClientHeight 100");
    SetEditorText(broken);
    // The picture stays until the text has been still for a moment.
    EXPECT_NE(Preview().Layout(), nullptr);
    Wait(std::chrono::milliseconds(TFormPreview::refreshDelay * 3));
    EXPECT_EQ(Preview().Layout(), nullptr);
    EXPECT_NE(Preview().Message().find(L"4 行で"), std::wstring::npos) << testing::PrintToString(Preview().Message());

    // The message is shown on white where the picture was, in black.
    Preview().Update();
    pixels::TSurface shown(Preview().WindowHandle(), {8, 8, 208, 58});
    const pixels::TPicture picture = shown.Picture(colors);
    std::string all;
    for (const std::string& row : picture)
        all += row;
    EXPECT_EQ(all.find_first_not_of("WK"), std::string::npos);
    EXPECT_NE(all.find('K'), std::string::npos);

    SetEditorText(smallForm);
    Wait(std::chrono::milliseconds(TFormPreview::refreshDelay * 3));
    ASSERT_NE(Preview().Layout(), nullptr);
    EXPECT_TRUE(Preview().Message().empty());

    // An empty editor is no error of the converter.
    Choose("Clear1");
    Wait(std::chrono::milliseconds(TFormPreview::refreshDelay * 3));
    EXPECT_EQ(Preview().Layout(), nullptr);
    EXPECT_EQ(Preview().Message(), L"The editor has no text to show.");
}

TEST_F(FormPreview, AClickOnAControlPutsTheCaretOnItsObjectLine)
{
    SetEditorText(smallForm);
    Choose("vFormPreview");
    ASSERT_NE(Preview().Layout(), nullptr);
    const std::wstring text = form->ExtMemo1->TextRange(0, form->ExtMemo1->TextLength());
    struct Case {
        const char* path;
        int line;
    };
    for (const Case& c : {Case{"Form1.Label1", 12}, Case{"Form1.Button1", 5}, Case{"Form1", 1}}) {
        SCOPED_TRACE(c.path);
        const formpicture::TRect r = c.line == 1 ? formpicture::TRect{150, 80, 10, 10} : Laid(c.path).bounds;
        const POINT origin = Preview().PictureOrigin();
        userinput::Click(&Preview(), origin.x + r.x + r.width / 2, origin.y + r.y + r.height / 2);
        EXPECT_EQ(form->ExtMemo1->SelStart(), LineStartOf(text, c.line));
        EXPECT_EQ(form->ExtMemo1->SelLength(), 0);
    }
}

TEST_F(FormPreview, KeepsItsPlaceBetweenRuns)
{
    Choose("vFormPreview");
    Preview().SetBounds(60, 70, 420, 330);
    Application().ProcessMessages();
    form->Close();
    form.reset();
    Application().ProcessMessages();
    form = std::make_unique<TForm1>(nullptr);
    userinput::ShowForm(*form);
    // Not shown again by itself; where it was when shown.
    EXPECT_FALSE(Preview().Visible());
    Choose("vFormPreview");
    RECT place;
    GetWindowRect(Preview().WindowHandle(), &place);
    EXPECT_EQ(place.left, 60);
    EXPECT_EQ(place.top, 70);
    EXPECT_EQ(place.right - place.left, 420);
    EXPECT_EQ(place.bottom - place.top, 330);
}

// The preview's picture of Tolvex's own window description puts every
// control where the running window has it.
TEST_F(FormPreview, LaysOutTolvexsWindowAsTheRunningWindowHasIt)
{
    SetEditorText(platform::DecodeAnsiText(Unit1Dfm()));
    Choose("vFormPreview");
    ASSERT_NE(Preview().Layout(), nullptr);
    HWND window = form->WindowHandle();
    int compared = 0;
    for (const formpicture::TLaidObject& laid : Preview().Layout()->objects) {
        auto* control = dynamic_cast<TControl*>(form->FindComponent(laid.object->name));
        if (laid.parent < 0 || laid.tile || control == nullptr)
            continue;
        SCOPED_TRACE(laid.path);
        RECT real;
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) {
            GetWindowRect(windowed->Handle(), &real);
        } else {
            const POINT topLeft = control->ClientToScreen({0, 0});
            real = {topLeft.x, topLeft.y, topLeft.x + control->Width(), topLeft.y + control->Height()};
        }
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&real), 2);
        const formpicture::TRect& r = laid.bounds;
        EXPECT_NEAR(r.x, real.left, 2);
        EXPECT_NEAR(r.y, real.top, 2);
        // A label that sizes itself is as wide as its caption in this
        // machine's fonts, which are not the designer's; the form stores the
        // designer's width, and the picture draws the same caption from the
        // same place.
        auto* label = dynamic_cast<TLabel*>(control);
        if (label == nullptr || !label->AutoSize()) {
            EXPECT_NEAR(r.Right(), real.right, 2);
        }
        EXPECT_NEAR(r.Bottom(), real.bottom, 2);
        ++compared;
    }
    // Two panels, the editor, the status bar, five buttons, two fields, two labels.
    EXPECT_EQ(compared, 13);
}
