// The main window shown and in front, with its file dialogs answered
// through the seam, its message boxes recorded, and a folder of its own for
// the files it opens and saves. Commands are given as the user gives them:
// a tool button clicked with the mouse, a menu item chosen, a key pressed.
#pragma once

#include "../components/ShellDrop.h"
#include "../platform/UserInput.h"

#include "app/ProgramClasses.h"
#include "app/Unit1.h"

#include "formconv/FormConversion.h"
#include "Application.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>
#include <windows.h>

namespace mainwindow {

using namespace platform;

// A text form as the binary form file the converter makes of it.
inline std::string ToResource(const std::string& text)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    formconv::TextFormToResource(input, output);
    return output.ToString();
}

// A binary form file as the text the converter makes of it.
inline std::string ToText(const std::string& binary)
{
    rtl::TMemoryStream input(binary);
    rtl::TMemoryStream output;
    formconv::ResourceFormToText(input, output);
    return output.ToString();
}

// What the window shows besides the editor's text: fields, indicators, caption.
struct TShownState {
    TColor inFile, saveFile, edit3Color;
    std::wstring caption, currentFileName, edit2, edit3;
    bool operator==(const TShownState&) const = default;
};

inline void PrintTo(const TShownState& s, std::ostream* out)
{
    *out << std::hex << "InFile " << s.inFile << ", SaveFile " << s.saveFile << ", Edit3 colour " << s.edit3Color
         << ", caption \"" << testing::PrintToString(s.caption) << "\", CurrentFileName "
         << testing::PrintToString(s.currentFileName) << ", Edit2 " << testing::PrintToString(s.edit2) << ", Edit3 "
         << testing::PrintToString(s.edit3);
}

// "InFile" and "SaveFile" lit, Edit3 coloured for "object".
constexpr TColor inFileLit = 0x7C83B1;
constexpr TColor saveFileLit = 0xB9BFA4;
constexpr TColor objectColor = 0xB9BFA4;

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterProgramClasses();
        Application().Initialize();
        Application().SetTitle(L"Tolvex");
        Application().SetMessageBoxSeam([this](const std::wstring& text, const std::wstring& caption, UINT flags) {
            EXPECT_EQ(caption, L"Tolvex");
            EXPECT_EQ(flags, static_cast<UINT>(MB_OK | MB_ICONERROR));
            boxes.push_back(text);
            return IDOK;
        });
        TFileDialog::SetSeam([this](TFileDialog& dialog) {
            offered.push_back(dialog.FileName());
            EXPECT_FALSE(answers.empty()) << "a file dialog nobody answers";
            if (answers.empty())
                return std::optional<std::wstring>();
            const std::optional<std::wstring> answer = answers.front();
            answers.pop_front();
            return answer;
        });
        folder = std::filesystem::temp_directory_path() /
                 (L"tolvex-ウィンドウ-" + std::to_wstring(GetCurrentProcessId()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Each test starts from the default settings, in a file of its own.
        TForm1::SettingsFile = folder / L"Tolvex.ini";
        form = std::make_unique<TForm1>(nullptr);
        userinput::ShowForm(*form);
    }

    void TearDown() override
    {
        form.reset();
        Application().ProcessMessages();
        Application().OnHint = nullptr;
        Application().SetMessageBoxSeam(nullptr);
        TFileDialog::SetSeam(nullptr);
        std::filesystem::remove_all(folder);
        EXPECT_TRUE(answers.empty()) << "file dialogs that did not run";
    }

    std::wstring Path(const std::wstring& name) const { return (folder / name).wstring(); }

    void Write(const std::wstring& name, const std::string& bytes) const
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    std::string Read(const std::wstring& name) const
    {
        std::ifstream file(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

    // The names of the files in the folder.
    std::vector<std::wstring> Files() const
    {
        std::vector<std::wstring> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().wstring());
        std::sort(names.begin(), names.end());
        return names;
    }

    // A tool button of the toolbar clicked with the mouse.
    void Click(const char* buttonName)
    {
        auto* button = dynamic_cast<TControl*>(form->FindComponent(buttonName));
        ASSERT_NE(button, nullptr) << buttonName;
        userinput::Click(button, 20, 12);
    }

    // A menu item chosen in the menu bar: the command it sends the window.
    void Choose(const char* itemName)
    {
        auto* item = dynamic_cast<TMenuItem*>(form->FindComponent(itemName));
        ASSERT_NE(item, nullptr) << itemName;
        SendMessageW(form->WindowHandle(), WM_COMMAND, MAKEWPARAM(item->Command(), 0), 0);
    }

    // Sends a real drop of the files onto the editor's window. The drop
    // target hooks a new window of the editor again through the message
    // queue, so the queue is emptied first.
    void Drop(const std::vector<std::wstring>& names)
    {
        Application().ProcessMessages();
        SendMessageW(form->ExtMemo1->WindowHandle(), WM_DROPFILES,
                     reinterpret_cast<WPARAM>(shelldrop::MakeDrop(names, {5, 5})), 0);
        Application().ProcessMessages();
    }

    void OpenText(const std::wstring& name)
    {
        answers.push_back(Path(name));
        Click("Button4");
    }

    void OpenBinary(const std::wstring& name)
    {
        answers.push_back(Path(name));
        Click("Button1");
    }

    std::wstring EditorText() const { return form->ExtMemo1->Text(); }

    TShownState Shown() const
    {
        return {form->Label1->Color(), form->Label2->Color(), form->Edit3->Color(),   form->Caption(),
                form->CurrentFileName, form->Edit2->Text(),   form->Edit3->Text()};
    }

    std::filesystem::path folder;
    std::unique_ptr<TForm1> form;
    // The answers the file dialogs give, in turn: a file name, or nothing for a cancel.
    std::deque<std::optional<std::wstring>> answers;
    // The file name each dialog held when it ran.
    std::vector<std::wstring> offered;
    // The messages of the error boxes shown.
    std::vector<std::wstring> boxes;
};

}  // namespace mainwindow
