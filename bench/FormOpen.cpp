// tolvex-formopen: how long the main window takes to open a large binary
// form file, on the Windows build (under Wine: scripts/bench-open).
//
//   tolvex-formopen [MEGABYTES...]      (default: 10)
//
// For each size it writes a binary form file of about that many megabytes,
// the same every run, and prints the time of its conversion to text (reading
// the file included), of the open as the user sees it: from the file's name
// to the window painted with the text's first screenful, and of the whole
// text in the editor (its pieces go in while the window waits for input),
// and of an edit made right after the open (it waits for the rest of the text).
#include "Seconds.h"
#include "TextForm.h"
#include "WholeText.h"

#include "app/ProgramClasses.h"
#include "app/Unit1.h"

#include "formconv/FormConversion.h"
#include "Application.h"
#include "rtl/FileStream.h"
#include "rtl/MemoryStream.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <windows.h>

using namespace platform;

namespace {

std::string ToResource(const std::string& text)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    formconv::TextFormToResource(input, output);
    return output.ToString();
}

// A binary form file of about the size: the text scaled by what one megabyte of it makes.
std::string BinaryForm(std::size_t bytes)
{
    const double perTextByte = static_cast<double>(ToResource(bench::TextForm(1'000'000)).size()) / 1'000'000;
    return ToResource(bench::TextForm(static_cast<std::size_t>(static_cast<double>(bytes) / perTextByte)));
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<int> sizes = bench::MegabytesFrom(argc, argv, {10});

    RegisterProgramClasses();
    Application().Initialize();
    TForm1 form(nullptr);
    form.Show();
    Application().ProcessMessages();
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tolvex-formopen-" + std::to_string(GetCurrentProcessId()) + ".dfm");

    std::printf("| binary MB | text MB | lines | conversion s | open, file to painted window s | whole text in the editor s | "
                "first edit right after the open s |\n");
    std::printf("|-----------|---------|-------|--------------|--------------------------------|----------------------------|"
                "----------------------------------|\n");
    for (const int megabytes : sizes) {
        const std::string binary = BinaryForm(static_cast<std::size_t>(megabytes) * 1'000'000);
        std::ofstream(file, std::ios::binary) << binary;

        rtl::TMemoryStream text;
        const double conversion = bench::Seconds([&] {
            rtl::TFileStream input(file.wstring(), rtl::FileMode::OpenRead);
            formconv::ResourceFormToText(input, text);
        });
        const int lines = static_cast<int>(std::ranges::count(text.View(), '\n'));

        form.ExtMemo1->Lines()->Clear();
        const double open = bench::Seconds([&] {
            form.OpenFile(file.wstring());
            RedrawWindow(form.WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        });
        const double whole = open + bench::Seconds([&] { bench::WaitForWholeText(*form.ExtMemo1); });
        if (form.ExtMemo1->Lines()->Count() != lines)
            std::fprintf(stderr, "the open shows %d lines, not %d\n", form.ExtMemo1->Lines()->Count(), lines);

        form.ExtMemo1->Lines()->Clear();
        form.OpenFile(file.wstring());
        const double edit = bench::Seconds([&] { form.ExtMemo1->SetSelText(L"x"); });

        std::printf("| %.1f | %.1f | %d | %.3f | %.2f | %.2f | %.2f |\n", static_cast<double>(binary.size()) / 1e6,
                    static_cast<double>(text.Size()) / 1e6, lines, conversion, open, whole, edit);
        std::fflush(stdout);
        form.ExtMemo1->Lines()->Clear();
    }
    std::filesystem::remove(file);
    return 0;
}
