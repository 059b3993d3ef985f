// tolvex-answertime: whether the main window keeps answering while it opens
// a large text form, on the Windows build (under Wine: scripts/bench-answer).
//
//   tolvex-answertime [MEGABYTES...]      (default: 10 200)
//
// For each size it writes a text form of about that many megabytes and opens
// it as a file named on the command line is opened, while a second thread
// sends the window an empty message every 20 ms and times each answer. It
// prints the time of the open (from the file's name to the window painted
// with the text's first screenful, or to the message that refuses the
// file), the longest time the window left a message unanswered from the
// open to the whole text in the editor (or for a minute after the open,
// when the text takes longer), that whole time, and the program's memory
// (its working set) then.
#include "Seconds.h"
#include "TextForm.h"

#include "app/ProgramClasses.h"
#include "app/Unit1.h"

#include "Application.h"
#include "rtl/Exception.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>
#include <windows.h>
#include <psapi.h>

using namespace platform;

namespace {

// Times the window's answers to empty messages until stopped.
class TAnswerWatch {
public:
    explicit TAnswerWatch(HWND window)
        : thread_([this, window] {
              while (!stop_) {
                  DWORD_PTR result = 0;
                  const double wait = bench::Seconds([&] {
                      SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 3'600'000, &result);
                  });
                  longest_ = std::max(longest_.load(), wait);
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
              }
              ended_ = true;
          })
    {
    }
    // The window answers the last message while the watch ends.
    ~TAnswerWatch()
    {
        stop_ = true;
        while (!ended_) {
            Application().ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        thread_.join();
    }
    TAnswerWatch(const TAnswerWatch&) = delete;
    TAnswerWatch& operator=(const TAnswerWatch&) = delete;

    double Longest() const { return longest_; }

private:
    std::atomic<bool> stop_ = false;
    std::atomic<bool> ended_ = false;
    std::atomic<double> longest_ = 0;
    std::thread thread_;
};

double MemoryMegabytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return static_cast<double>(counters.WorkingSetSize) / 1e6;
}

// Waits for the whole text in the editor, at most the seconds given;
// whether it is all in.
bool WaitForWholeText(const TRichEdit& edit, double seconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (edit.Loading() && std::chrono::steady_clock::now() < end) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        Application().ProcessMessages();
    }
    return !edit.Loading();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<int> sizes = bench::MegabytesFrom(argc, argv, {10, 200});

    RegisterProgramClasses();
    Application().Initialize();
    TForm1 form(nullptr);
    form.Show();
    Application().ProcessMessages();
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("tolvex-answertime-" + std::to_string(GetCurrentProcessId()) + ".dfm");

    std::printf("| text MB | open s | longest unanswered s | whole text s | memory MB | result |\n");
    std::printf("|---------|--------|----------------------|--------------|-----------|--------|\n");
    for (const int megabytes : sizes) {
        std::ofstream(file, std::ios::binary) << bench::TextForm(static_cast<std::size_t>(megabytes) * 1'000'000);
        const double size = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
        form.ExtMemo1->Lines()->Clear();
        std::string result = "shown";
        double open = 0, whole = 0, longest = 0;
        bool all = true;
        {
            const TAnswerWatch watch(form.WindowHandle());
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            whole = bench::Seconds([&] {
                open = bench::Seconds([&] {
                    try {
                        form.OpenFile(file.wstring());
                    } catch (const rtl::Exception&) {
                        result = "refused";
                    }
                    RedrawWindow(form.WindowHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
                });
                all = WaitForWholeText(*form.ExtMemo1, 60);
            });
            longest = watch.Longest();
        }
        std::printf("| %.1f | %.2f | %.2f | %s%.2f | %.0f | %s |\n", size, open, longest, all ? "" : "not all in after ",
                    whole, MemoryMegabytes(), result.c_str());
        std::fflush(stdout);
        form.ExtMemo1->Lines()->Clear();
    }
    std::filesystem::remove(file);
    return 0;
}
