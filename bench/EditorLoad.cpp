// tolvex-editorload: how long the editor takes to load and save a large text
// form, on the Windows build (under Wine: scripts/bench-editor).
//
//   tolvex-editorload [MEGABYTES...]      (default: 1 2 4)
//
// For each size it makes a text form of Shift-JIS lines, the same every run,
// and prints the time of decoding its bytes (the conversion of our own),
// of loading it into a rich edit control through Lines.LoadFromStream
// (decoding included, up to the whole text in the window), of saving it back through Lines.SaveToStream, and,
// to compare (up to 2 MB), of handing the control the same text with one
// WM_SETTEXT while it records undo, as the control does unless told otherwise.
#include "Seconds.h"
#include "TextForm.h"
#include "WholeText.h"

#include "AnsiText.h"
#include "Application.h"
#include "Form.h"
#include "RichEdit.h"
#include "rtl/MemoryStream.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Beyond this the comparison takes many minutes (4 MB: more than ten).
constexpr int maxUndoOnMegabytes = 2;

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<int> sizes = bench::MegabytesFrom(argc, argv, {1, 2, 4});

    Application().Initialize();
    TForm form(nullptr);
    form.SetBounds(0, 0, 800, 600);
    auto* edit = new TRichEdit(&form);
    edit->SetParent(&form);
    edit->SetAlign(alClient);
    edit->SetPlainText(true);
    edit->SetScrollBars(ssBoth);
    form.Show();
    Application().ProcessMessages();

    std::printf("| MB | lines | decode s | load s (decode included) | save s | WM_SETTEXT with undo s |\n");
    std::printf("|----|-------|----------|--------------------------|--------|------------------------|\n");
    for (const int megabytes : sizes) {
        const std::string bytes = bench::TextForm(static_cast<std::size_t>(megabytes) * 1'000'000);
        std::wstring text;
        const double decode = bench::Seconds([&] { text = DecodeAnsiText(bytes); });
        edit->Lines()->Clear();
        const double load = bench::Seconds([&] {
            rtl::TMemoryStream stream(bytes);
            edit->Lines()->LoadFromStream(stream);
            bench::WaitForWholeText(*edit);
        });
        const int lines = edit->Lines()->Count();
        const double save = bench::Seconds([&] {
            rtl::TMemoryStream stream;
            edit->Lines()->SaveToStream(stream);
            if (stream.View() != bytes)
                std::fprintf(stderr, "the saved text differs from the loaded one\n");
        });
        char undoOn[16] = "-";
        if (megabytes <= maxUndoOnMegabytes) {
            edit->Lines()->Clear();
            const double seconds = bench::Seconds([&] {
                SendMessageW(edit->Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
            });
            std::snprintf(undoOn, sizeof undoOn, "%.2f", seconds);
        }
        std::printf("| %d | %d | %.3f | %.2f | %.2f | %s |\n", megabytes, lines, decode, load, save, undoOn);
        std::fflush(stdout);
        edit->Lines()->Clear();
    }
    return 0;
}
