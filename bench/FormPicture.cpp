// tolvex-formpicture FILE [RUNS]: the time of laying out a form and writing
// its SVG, the form read once beforehand; prints the median of the runs in
// milliseconds.
#include "formconv/FormTree.h"
#include "formpicture/CodePageGuess.h"
#include "formpicture/FormLayout.h"
#include "formpicture/SvgSurface.h"
#include "rtl/Exception.h"
#include "rtl/FileStream.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Tells the two kinds of form file apart by their first byte: 0xFF selects the resource reader,
// anything else the text reader. An empty file leaves the byte at 0 and so goes to the text
// reader.
formconv::TFormObject ReadForm(const char* path, const rtl::CodePage& codePage)
{
    rtl::TFileStream file(path, rtl::FileMode::OpenRead);
    unsigned char first = 0;
    file.Read(&first, 1);
    // The reader must start at the first byte again, which the test above has consumed.
    file.SetPosition(0);
    if (first == 0xFF)
        return formconv::ResourceFormToTree(file);
    return formconv::TextFormToTree(file, codePage, formconv::TFormStyle::Classic);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tolvex-formpicture FILE [RUNS]\n");
        return 2;
    }
    // A count of zero or less becomes 1, so the median below has at least one time to pick.
    const int runs = argc > 2 ? std::max(1, std::stoi(argv[2])) : 20;
    try {
        const rtl::CodePage codePage = rtl::CodePage::FromNumber(932);
        const formconv::TFormObject form = ReadForm(argv[1], codePage);
        // Guessed once, ahead of the clock, so the guess adds nothing to the times.
        const rtl::CodePage strings = rtl::CodePage::FromNumber(formpicture::GuessCodePage(form, 932));
        std::vector<double> times;
        std::size_t bytes = 0;
        for (int i = 0; i < runs; ++i) {
            const auto start = std::chrono::steady_clock::now();
            // The layout and the SVG text are temporaries, freed before the clock is read again,
            // so their release counts too.
            bytes = formpicture::RenderSvg(formpicture::LayOutForm(form, strings)).size();
            times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        // With an even count this is the upper of the two middle times: for 20 runs, index 10, the
        // eleventh shortest.
        std::printf("%.2f ms (median of %d), %zu bytes of SVG\n", times[times.size() / 2], runs, bytes);
    } catch (const rtl::Exception& e) {
        std::fprintf(stderr, "%s\n", e.Message().c_str());
        return 1;
    }
    return 0;
}
