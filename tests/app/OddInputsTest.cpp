// Files that are no form, or a damaged one, given to every open: each ends
// in one message that changes nothing, or in the file shown, and never in an
// empty editor or a window that stops answering.
#include "MainWindowFixture.h"

#include "../formconv/ErrorMessage.h"

#include "AnsiText.h"
#include "Text.h"
#include "rtl/Exception.h"

#include <functional>
#include <random>

using namespace mainwindow;

namespace {

const std::string formText = "object Form1: TForm1\r\n"
                             "  Left = 216\r\n"
                             "  Caption = '\x83\x74\x83\x40\x83\x43\x83\x8B'\r\n"
                             "  object Button1: TButton\r\n"
                             "    Caption = 'OK'\r\n"
                             "    OnClick = Button1Click\r\n"
                             "  end\r\n"
                             "end\r\n";
const std::string shownBefore = "inherited Shown: TShown\r\nend\r\n";

// A picture of 2 x 1 pixels in 24 bits, as a bitmap file.
std::string Bitmap()
{
    std::string file = "BM";
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    put(14 + 40 + 8, 4), put(0, 4), put(14 + 40, 4);
    put(40, 4), put(2, 4), put(1, 4), put(1, 2), put(24, 2), put(0, 4), put(8, 4), put(2835, 4), put(2835, 4);
    put(0, 4), put(0, 4);
    file += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
    return file;
}

// The form's text as UTF-16 with its byte-order mark.
std::string Utf16Text()
{
    std::string file = "\xFF\xFE";
    for (wchar_t c : DecodeAnsiText(formText))
        file += static_cast<char>(c & 0xFF), file += static_cast<char>(c >> 8);
    return file;
}

std::string RandomBytes()
{
    std::mt19937 random(30);
    std::string bytes(4096, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

struct TInput {
    std::string name;
    std::string bytes;
};

// The files no form, then the binary form cut and damaged at ten places
// along its length.
std::vector<TInput> Inputs()
{
    std::vector<TInput> inputs = {
        {"empty", ""}, {"a picture", Bitmap()}, {"a UTF-16 text", Utf16Text()}, {"random bytes", RandomBytes()}};
    const std::string binary = ToResource(formText);
    for (int i = 0; i < 10; ++i) {
        const std::size_t place = binary.size() * static_cast<std::size_t>(i) / 10 + 1;
        inputs.push_back({"cut after byte " + std::to_string(place), binary.substr(0, place)});
        std::string damaged = binary;
        damaged[place] = static_cast<char>(~damaged[place]);
        inputs.push_back({"damaged at byte " + std::to_string(place), damaged});
    }
    return inputs;
}

class OddInputs : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Write(L"shown.dfm", shownBefore);
    }

    // The open, then what it must have done: the file shown as the text
    // given, or the message of the error given, with nothing changed.
    void Expect(const std::function<void()>& open, const std::optional<std::wstring>& text,
                const std::wstring& message)
    {
        OpenText(L"shown.dfm");
        const TShownState before = Shown();
        boxes.clear();
        open();
        if (text) {
            EXPECT_TRUE(boxes.empty()) << testing::PrintToString(boxes);
            EXPECT_EQ(EditorText(), *text);
            EXPECT_EQ(Shown().caption, Path(L"odd.dfm"));
            EXPECT_EQ(Shown().inFile, inFileLit);
        } else {
            EXPECT_EQ(boxes, std::vector<std::wstring>{message});
            EXPECT_EQ(EditorText(), Utf8ToWide(shownBefore));
            EXPECT_EQ(Shown(), before);
        }
    }

    void OpenFromCommandLine()
    {
        try {
            form->OpenFile(Path(L"odd.dfm"));
        } catch (...) {
            Application().HandleException(form.get());
        }
    }
};

// The text an open as text shows of the bytes.
std::wstring AsText(const std::string& bytes) { return WithLineEnds(DecodeAnsiText(bytes), L"\r\n"); }

}  // namespace

TEST_F(OddInputs, EachOpenShowsTheFileOrSaysWhyItCannot)
{
    for (const TInput& input : Inputs()) {
        SCOPED_TRACE(input.name);
        Write(L"odd.dfm", input.bytes);
        // Converted, when the converter takes it; else its message.
        std::optional<std::wstring> converted;
        std::wstring error;
        try {
            converted = AsText(ToText(input.bytes));
        } catch (const rtl::Exception& e) {
            error = Utf8ToWide(e.what());
        }
        const bool binary = input.bytes.starts_with(std::string_view("\xFF\x0A\x00", 3));
        Expect([&] { OpenBinary(L"odd.dfm"); }, converted, error);
        Expect([&] { OpenText(L"odd.dfm"); }, AsText(input.bytes), L"");
        Expect([&] { Drop({Path(L"odd.dfm")}); }, AsText(input.bytes), L"");
        Expect([&] { OpenFromCommandLine(); }, binary ? converted : AsText(input.bytes), error);
    }
}

TEST_F(OddInputs, AFolderCannotBeOpened)
{
    std::filesystem::create_directories(folder / L"odd.dfm");
    const std::wstring message = L"ファイル " + Path(L"odd.dfm") + L" は開けません";
    Expect([&] { OpenBinary(L"odd.dfm"); }, std::nullopt, message);
    Expect([&] { OpenText(L"odd.dfm"); }, std::nullopt, message);
    Expect([&] { Drop({Path(L"odd.dfm")}); }, std::nullopt, message);
    Expect([&] { OpenFromCommandLine(); }, std::nullopt, message);
}

TEST_F(OddInputs, ATextForm200MegabytesLongIsRefusedBeforeAnythingIsReplaced)
{
    // A form's text, then zeros to 200 MB: a file with holes, made at once.
    Write(L"odd.dfm", formText);
    {
        HANDLE file = CreateFileW(Path(L"odd.dfm").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        LARGE_INTEGER size;
        size.QuadPart = 200'000'000;
        EXPECT_TRUE(SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && SetEndOfFile(file));
        CloseHandle(file);
    }
    const std::wstring message = L"テキストが大きすぎて開けません (16 MB まで)";
    Expect([&] { OpenBinary(L"odd.dfm"); }, std::nullopt, message);
    Expect([&] { OpenText(L"odd.dfm"); }, std::nullopt, message);
    Expect([&] { Drop({Path(L"odd.dfm")}); }, std::nullopt, message);
    Expect([&] { OpenFromCommandLine(); }, std::nullopt, message);
}
