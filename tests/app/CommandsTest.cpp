// The main window's commands through its real controls: opening, converting,
// editing and saving form files, drops, the header fields and indicators
// after each command, the failures with their messages, and what a failure
// or a cancelled dialog leaves alone.
#include "MainWindowFixture.h"

#include "../formconv/ErrorMessage.h"

#include "AnsiText.h"
#include "Text.h"
#include "rtl/Exception.h"

#include <functional>

using namespace mainwindow;

namespace {

// "ファイル" and "閉じる" in Shift-JIS.
const std::string formText = "object Form1: TForm1\r\n"
                             "  Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B'\r\n"
                             "  object Button1: TButton\r\n"
                             "    Caption = 'OK'\r\n"
                             "  end\r\n"
                             "end\r\n";
// Differs from formText in the button's caption alone, so the binary saved after that one edit can
// be compared whole with this text converted.
const std::string editedText = "object Form1: TForm1\r\n"
                               "  Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B'\r\n"
                               "  object Button1: TButton\r\n"
                               "    Caption = '\x95\xC2\x82\xB6\x82\xE9'\r\n"
                               "  end\r\n"
                               "end\r\n";
const std::string inheritedText = "inherited Form2: TForm2\r\nend\r\n";

class Commands : public MainWindowFixture {};

// After an open or a drop of the file.
TShownState Loaded(const std::wstring& path, const std::wstring& firstLine, const std::wstring& kind, TColor kindColor)
{
    // The path appears twice because a load sets both the window's caption and the current file
    // name. The save indicator is expected unlit, as a load turns it off.
    return {inFileLit, clBtnFace, kindColor, path, path, firstLine, kind};
}

}  // namespace

TEST_F(Commands, OpenABinaryFormEditACaptionSaveItAsABinaryForm)
{
    const std::string binary = ToResource(formText);
    Write(L"フォーム.dfm", binary);
    OpenBinary(L"フォーム.dfm");
    EXPECT_EQ(EditorText(), DecodeAnsiText(ToText(binary)));
    EXPECT_EQ(Shown(), Loaded(Path(L"フォーム.dfm"), L"object Form1: TForm1", L"object", objectColor));

    // The user selects the button's caption and types another one.
    const std::wstring shown = form->ExtMemo1->TextRange(0, form->ExtMemo1->TextLength());
    // The search finds the opening quote, and one more steps past it to the O. The index serves as
    // a selection position, so the searched string must count line ends as the editor does; if
    // they differed, the selection would be off by one for each of the three line ends before the
    // caption.
    const int caption = static_cast<int>(shown.find(L"'OK'")) + 1;
    form->ExtMemo1->SetFocus();
    form->ExtMemo1->SetSelStart(caption);
    form->ExtMemo1->SetSelLength(2);
    for (wchar_t c : std::wstring(L"閉じる"))
        userinput::Type(c);
    EXPECT_TRUE(form->ExtMemo1->Modified());

    // The answer has to be queued before the click, because the dialog asks for it while the click
    // is being handled.
    answers.push_back(Path(L"閉じる.dfm"));
    Click("Button2");
    EXPECT_EQ(Read(L"閉じる.dfm"), ToResource(editedText));
    EXPECT_EQ(ToText(Read(L"閉じる.dfm")), editedText);
    // The save dialog offered the file being worked on; the caption keeps it.
    EXPECT_EQ(offered, (std::vector<std::wstring>{L"", Path(L"フォーム.dfm")}));
    TShownState saved = Loaded(Path(L"フォーム.dfm"), L"object Form1: TForm1", L"object", objectColor);
    saved.saveFile = saveFileLit;
    EXPECT_EQ(Shown(), saved);
    EXPECT_EQ(Read(L"フォーム.dfm"), binary);
    EXPECT_TRUE(boxes.empty());
}

// The editor shows CR LF line ends whatever the file had, yet an unedited save must give the
// file's own bytes: for "end\n" the editor holds "end\r\n" and the save writes "end\n". Encoding
// the shown text afresh is therefore not enough; what the load read has to survive beside it.
TEST_F(Commands, ATextFileOpenedAndSavedUneditedComesBackByteForByte)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The NUL is added as a one-character std::string, since a std::string built from a plain
    // literal stops at the first NUL and the rest of the case would be lost.
    const Case cases[] = {
        {"a Japanese text form", formText},
        {"bytes that are no character", "object A: TA\r\n  Caption = 'caf\xE9 \x82'\r\n  Tag = 1\x85\x40\xA0\r\nend\x82"},
        {"NUL and characters saved as other codes",
         "object A: TA\r\n  Caption = '" + std::string(1, '\0') + "\xED\x40\x87\x90'\r\nend\r\n"},
        {"LF line ends", "object A: TA\n  Caption = '\x83\x74'\nend\n"},
        {"CR line ends", "object A: TA\r  Caption = 'x'\rend\r"},
        {"no line end", "object"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(L"テキスト.dfm", c.bytes);
        OpenText(L"テキスト.dfm");
        EXPECT_EQ(EditorText(), WithLineEnds(DecodeAnsiText(c.bytes), L"\r\n"));
        // Saving under another name first leaves the opened file alone; the second save then shows
        // that the first did not use up what is needed to write the old bytes again.
        answers.push_back(Path(L"保存.dfm"));
        Click("Button3");
        EXPECT_EQ(Read(L"保存.dfm"), c.bytes);
        // Saved over itself, as the save dialog offers.
        answers.push_back(Path(L"テキスト.dfm"));
        Choose("Save1");
        EXPECT_EQ(Read(L"テキスト.dfm"), c.bytes);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Commands, BinaryToTextConvertsTheCurrentFileAgainAndRefusesAText)
{
    Write(L"a.dfm", ToResource(formText));
    OpenBinary(L"a.dfm");
    const std::wstring converted = EditorText();
    answers.push_back(Path(L"b.txt"));
    Click("Button3");
    // Taken after a text save, so the save indicator is lit in it. The later comparison shows that
    // converting again leaves that indicator lit, along with the caption and the file.
    const TShownState before = Shown();
    form->ExtMemo1->SetSelStart(0);
    form->ExtMemo1->SetSelText(L"edited ");

    // The command reads the current file from disk, not the editor's text, so the word inserted in
    // front is dropped and the modified flag goes with it.
    Click("Button5");
    EXPECT_EQ(EditorText(), converted);
    EXPECT_FALSE(form->ExtMemo1->Modified());
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(boxes.empty());

    // After a text file: the text stays, nothing else changes either.
    Write(L"text.dfm", inheritedText);
    OpenText(L"text.dfm");
    const TShownState text = Shown();
    // The current file is now a text, which the conversion from binary refuses. The refusal must
    // come before the editor is touched, or the opened text would be gone.
    Click("Button5");
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"不正なストリーム フォーマット"});
    EXPECT_EQ(EditorText(), Utf8ToWide(inheritedText));
    EXPECT_EQ(Shown(), text);
}

TEST_F(Commands, BinaryToTextLeavesTheKindColourWhenTheTextDoesNotBeginWithObject)
{
    // The colour of "object" stays for a form that now begins with "inherited".
    Write(L"a.dfm", ToResource(formText));
    OpenBinary(L"a.dfm");
    ASSERT_EQ(form->Edit3->Color(), objectColor);
    // The file changes on disk while the window still shows the old form. No open command follows,
    // so the new text can reach the editor solely through Button5 reading the file anew.
    Write(L"a.dfm", ToResource(inheritedText));
    Click("Button5");
    // The kind field's text follows the new form while its colour does not: this command sets the
    // colour when the text begins with "object" and otherwise leaves it. Opening a text differs,
    // as it gives clWindow for another kind.
    EXPECT_EQ(form->Edit3->Text(), L"inheri");
    EXPECT_EQ(form->Edit3->Color(), objectColor);

    // And a colour of the user's own stays too.
    form->Edit3->SetColor(clYellow);
    Click("Button5");
    EXPECT_EQ(form->Edit3->Color(), clYellow);
    Write(L"a.dfm", ToResource(formText));
    Click("Button5");
    EXPECT_EQ(form->Edit3->Color(), objectColor);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Commands, ADropLoadsTheFirstFileAsTextWhateverItHolds)
{
    Write(L"a.dfm", formText);
    Drop({Path(L"a.dfm")});
    EXPECT_EQ(EditorText(), DecodeAnsiText(formText));
    EXPECT_EQ(Shown(), Loaded(Path(L"a.dfm"), L"object Form1: TForm1", L"object", objectColor));
    EXPECT_FALSE(form->ExtMemo1->Modified());

    // Several files: the first, a binary form file, is loaded without conversion.
    const std::string binary = ToResource(inheritedText);
    Write(L"バイナリ.dfm", binary);
    Drop({Path(L"バイナリ.dfm"), Path(L"a.dfm")});
    // No conversion takes place, so the expected text is the raw binary decoded by the code page,
    // with a lone CR or LF byte in it turned into a full line end.
    EXPECT_EQ(EditorText(), WithLineEnds(DecodeAnsiText(binary), L"\r\n"));
    EXPECT_EQ(Shown().caption, Path(L"バイナリ.dfm"));
    EXPECT_EQ(Shown().currentFileName, Path(L"バイナリ.dfm"));
    EXPECT_TRUE(boxes.empty());
    // The text went into a new window of the editor, which the drop target hooks again.
    EXPECT_EQ(form->DropDst1->HookedWindow(), form->ExtMemo1->WindowHandle());
}

// The kind field takes as many whole characters as fit in six bytes of the code page: "abcde" and
// one two-byte character make seven bytes, so the field shows "abcde" and not half of the last
// one. The colour goes by that cut text and by exact case, so "objects" is coloured and "Object"
// is not.
TEST_F(Commands, TheHeaderFieldsShowTheFirstLineAndItsFirstSixBytes)
{
    struct Case {
        std::string firstLine;
        std::wstring edit2, edit3;
        TColor color;
    };
    const Case cases[] = {
        {"object Form1: TForm1", L"object Form1: TForm1", L"object", objectColor},
        {"inherited Form2: TForm2", L"inherited Form2: TForm2", L"inheri", clWindow},
        {"obj", L"obj", L"obj", clWindow},
        {"objects", L"objects", L"object", objectColor},
        {"Object", L"Object", L"Object", clWindow},
        {"", L"", L"", clWindow},
        // Six bytes are three characters of two bytes; a character is never cut in half.
        {"\x82\xA0\x82\xA2\x82\xA4\x82\xA6", L"あいうえ", L"あいう", clWindow},
        {"abcde\x82\xA0", L"abcdeあ", L"abcde", clWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        Write(L"a.dfm", c.firstLine + "\r\nend\r\n");
        OpenText(L"a.dfm");
        EXPECT_EQ(form->FirstLine, c.edit2);
        EXPECT_EQ(Shown(), Loaded(Path(L"a.dfm"), c.edit2, c.edit3, c.color));
    }
    // An empty file leaves an empty editor.
    Write(L"empty.dfm", "");
    OpenText(L"empty.dfm");
    EXPECT_EQ(Shown(), Loaded(Path(L"empty.dfm"), L"", L"", clWindow));
}

TEST_F(Commands, EachCommandSetsTheIndicatorsCaptionAndFileAsTheStateTableSays)
{
    Write(L"a.dfm", ToResource(formText));
    Write(L"b.dfm", inheritedText);
    Write(L"c.dfm", formText);
    const std::wstring a = Path(L"a.dfm"), b = Path(L"b.dfm"), c = Path(L"c.dfm");
    const std::wstring objectLine = L"object Form1: TForm1", inheritedLine = L"inherited Form2: TForm2";
    struct Step {
        const char* name;
        std::function<void()> command;
        TShownState expected;
    };
    // The steps run in one window and in this order, so moving or dropping one changes what the
    // later ones must expect. "binary to text" finds both indicators off because "clear" came
    // before it, and leaves them off. It can bring the text back at all because clearing keeps
    // a.dfm as the current file.
    const Step steps[] = {
        {"window created", [] {}, {clBtnFace, clBtnFace, clWindow, L"Tolvex", L"", L"", L""}},
        {"open binary to text", [&] { OpenBinary(L"a.dfm"); }, Loaded(a, objectLine, L"object", objectColor)},
        {"save text",
         [&] {
             answers.push_back(Path(L"saved.txt"));
             Click("Button3");
         },
         {inFileLit, saveFileLit, objectColor, a, a, objectLine, L"object"}},
        {"clear", [&] { Choose("Clear1"); }, {clBtnFace, clBtnFace, clWindow, a, a, L"", L""}},
        {"binary to text", [&] { Click("Button5"); }, {clBtnFace, clBtnFace, objectColor, a, a, objectLine, L"object"}},
        {"save text to binary",
         [&] {
             answers.push_back(Path(L"saved.dfm"));
             Choose("Dfm1");
         },
         {clBtnFace, saveFileLit, objectColor, a, a, objectLine, L"object"}},
        {"open text", [&] { OpenText(L"b.dfm"); }, Loaded(b, inheritedLine, L"inheri", clWindow)},
        {"file dropped", [&] { Drop({c}); }, Loaded(c, objectLine, L"object", objectColor)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.command();
        EXPECT_EQ(Shown(), step.expected);
    }
    EXPECT_TRUE(boxes.empty());
}

TEST_F(Commands, AFailedCommandShowsItsMessageAndChangesNothing)
{
    // "binary to text" before any file was opened.
    const TShownState start = Shown();
    // No file is current yet, so the name in the message is empty and its two spaces stand side by
    // side.
    Click("Button5");
    EXPECT_EQ(boxes, std::vector<std::wstring>{L"ファイル  は開けません"});
    EXPECT_EQ(Shown(), start);

    Write(L"a.dfm", inheritedText);
    Write(L"text.dfm", formText);
    Write(L"old.dfm", "old bytes");
    // The property has no value, so the conversion throws a parser error. The expected message is
    // taken from the same conversion, called directly, and so need not be spelled out here.
    const std::string notAForm = "object A: TA\r\n  Left = \r\nend\r\n";
    const std::wstring missing = Path(L"無い.dfm"), noFolder = Path(L"無い\\a.dfm");
    struct Case {
        const char* name;
        std::wstring editorText;
        std::function<void()> command;
        std::wstring message;
    };
    // An empty editorText keeps the text of a.dfm that the loop opens; another value replaces it
    // before the command runs. In the last case the character stands on the second line, after
    // "abc", which is where the 2 in the message comes from.
    const Case cases[] = {
        {"open binary to text: no such file", L"", [&] { OpenBinary(L"無い.dfm"); },
         L"ファイル " + missing + L" は開けません"},
        {"open text: no such file", L"", [&] { OpenText(L"無い.dfm"); }, L"ファイル " + missing + L" は開けません"},
        {"drop: no such file", L"", [&] { Drop({missing}); }, L"ファイル " + missing + L" は開けません"},
        {"open binary to text: a text form", L"", [&] { OpenBinary(L"text.dfm"); }, L"不正なストリーム フォーマット"},
        {"save text: no such folder", L"",
         [&] {
             answers.push_back(noFolder);
             Click("Button3");
         },
         L"ファイル " + noFolder + L" を作成できません"},
        {"save text to binary: no such folder", DecodeAnsiText(formText),
         [&] {
             answers.push_back(noFolder);
             Click("Button2");
         },
         L"ファイル " + noFolder + L" を作成できません"},
        {"save text to binary: not a text form", Utf8ToWide(notAForm),
         [&] {
             answers.push_back(Path(L"old.dfm"));
             Click("Button2");
         },
         Utf8ToWide(errormessage::MessageOf<rtl::EParserError>([&] { ToResource(notAForm); }))},
        {"save text: a character the code page lacks", L"abc\r\ncaf\u00E9\r\n",
         [&] {
             answers.push_back(Path(L"old.dfm"));
             Click("Button3");
         },
         L"2 行目の文字 U+00E9 はコード ページ 932 にありません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenText(L"a.dfm");
        if (!c.editorText.empty())
            form->ExtMemo1->SetText(c.editorText);
        const TShownState before = Shown();
        const std::wstring text = EditorText();
        // The folder's listing is compared too, so a save that fails after making a temporary file
        // and leaves it behind is noticed.
        const std::vector<std::wstring> files = Files();
        boxes.clear();
        c.command();
        EXPECT_EQ(boxes, std::vector<std::wstring>{c.message});
        EXPECT_EQ(Shown(), before);
        EXPECT_EQ(EditorText(), text);
        EXPECT_EQ(Files(), files);
        // Two cases name old.dfm as their target and fail while the text is being converted or
        // encoded, so its old bytes must not have been touched by then.
        EXPECT_EQ(Read(L"old.dfm"), "old bytes");
    }
}

TEST_F(Commands, ACancelledDialogChangesNothing)
{
    Write(L"a.dfm", formText);
    OpenText(L"a.dfm");
    form->ExtMemo1->SetSelStart(0);
    // An unsaved edit is in place first, so a command that reloaded the file or reset the modified
    // flag despite the cancel would show up.
    form->ExtMemo1->SetSelText(L"edited ");
    const TShownState before = Shown();
    const std::wstring text = EditorText();
    const std::vector<std::wstring> files = Files();
    for (const char* button : {"Button1", "Button4", "Button3", "Button2"}) {
        SCOPED_TRACE(button);
        answers.push_back(std::nullopt);
        Click(button);
    }
    for (const char* item : {"Open1", "Save1", "Text1", "Dfm1"}) {
        SCOPED_TRACE(item);
        answers.push_back(std::nullopt);
        Choose(item);
    }
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(EditorText(), text);
    EXPECT_TRUE(form->ExtMemo1->Modified());
    EXPECT_EQ(Files(), files);
    EXPECT_TRUE(boxes.empty());
    // The open dialog still offers the file last chosen in it.
    EXPECT_EQ(offered.back(), Path(L"a.dfm"));
}

TEST_F(Commands, ASaveReplacesItsFileWholeOrNotAtAll)
{
    Write(L"a.dfm", formText);
    OpenText(L"a.dfm");
    form->ExtMemo1->SetText(L"object B: TB\r\nend\r\n");

    // The save writes a new file and renames it over the old one: another
    // name of the old file (a hard link) still finds the old bytes, whole.
    ASSERT_TRUE(CreateHardLinkW(Path(L"old name.dfm").c_str(), Path(L"a.dfm").c_str(), nullptr));
    answers.push_back(Path(L"a.dfm"));
    Click("Button3");
    EXPECT_EQ(Read(L"a.dfm"), "object B: TB\r\nend\r\n");
    EXPECT_EQ(Read(L"old name.dfm"), formText);
    // With the link gone, the listing at the end can expect a.dfm alone.
    std::filesystem::remove(folder / L"old name.dfm");

    // A program that keeps the file from being replaced: the save fails and
    // leaves the file as it was, and nothing beside it.
    HANDLE holder = CreateFileW(Path(L"a.dfm").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // The handle shares reading but not deletion, so Windows refuses to rename another file over
    // this one while it is open. CreateFileW reports failure with INVALID_HANDLE_VALUE, not null,
    // hence the comparison.
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    const TShownState before = Shown();
    // The editor's text is a valid form, so the binary save gets through its conversion and fails
    // where the text save does, at replacing the file. Both therefore give the same message.
    for (const char* button : {"Button3", "Button2"}) {
        SCOPED_TRACE(button);
        answers.push_back(Path(L"a.dfm"));
        Click(button);
    }
    CloseHandle(holder);
    const std::wstring message = L"ファイル " + Path(L"a.dfm") + L" を作成できません";
    EXPECT_EQ(boxes, (std::vector<std::wstring>{message, message}));
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Read(L"a.dfm"), "object B: TB\r\nend\r\n");
    EXPECT_EQ(Files(), std::vector<std::wstring>{L"a.dfm"});
}
