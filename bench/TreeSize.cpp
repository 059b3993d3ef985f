// tolvex-treesize: the memory a form tree of a binary form file takes.
//
//   tolvex-treesize FILE
//
// Reads the file into a form tree and prints the file's size, the resident
// memory the process gained while the tree was built (its peak less the peak
// before), and their ratio.
#include "formconv/FormTree.h"
#include "rtl/FileStream.h"

#include <cstdio>
#include <filesystem>
#include <sys/resource.h>

namespace {

long PeakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: tolvex-treesize FILE\n", stderr);
        return 2;
    }
    const auto fileBytes = static_cast<double>(std::filesystem::file_size(argv[1]));
    const long before = PeakKilobytes();
    rtl::TFileStream input(argv[1], rtl::FileMode::OpenRead);
    const formconv::TFormObject tree = formconv::ResourceFormToTree(input);
    const double treeBytes = static_cast<double>(PeakKilobytes() - before) * 1024;
    std::printf("%.1f %.1f %.2f\n", fileBytes / 1e6, treeBytes / 1e6, treeBytes / fileBytes);
    return 0;
}
