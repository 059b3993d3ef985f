// Input made to hurt the converters: lengths that lie, nesting far beyond the
// limit, lines at the size of the lexer's window, NUL bytes, and files cut at
// every byte. Each gives a clear error or a complete result, on a thread with
// a stack of 1 MB, and memory stays in proportion to the input.
#include "ErrorMessage.h"
#include "StreamBytes.h"

#include "formconv/FormConversion.h"
#include "formconv/ValueTag.h"
#include "rtl/Exception.h"
#include "rtl/Format.h"
#include "rtl/MemoryStream.h"
#include "rtl/StringTable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <functional>
#include <new>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

using namespace formconv;
using namespace streambytes;
using errormessage::MessageOf;

// The largest single allocation made while a TAllocationProbe is alive. The
// replacement operators serve the whole test executable; they only watch.
namespace {
std::atomic<bool> probing{false};
std::atomic<std::size_t> largestAllocation{0};
}  // namespace

void* operator new(std::size_t size)
{
    if (probing.load(std::memory_order_relaxed)) {
        std::size_t largest = largestAllocation.load(std::memory_order_relaxed);
        while (size > largest && !largestAllocation.compare_exchange_weak(largest, size)) {
        }
    }
    if (void* block = std::malloc(size != 0 ? size : 1))
        return block;
    throw std::bad_alloc();
}

// Not inlined, so that the compiler does not pair a "new" of some caller
// with this free.
[[gnu::noinline]] void operator delete(void* block) noexcept { std::free(block); }
[[gnu::noinline]] void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

class TAllocationProbe {
public:
    TAllocationProbe()
    {
        largestAllocation = 0;
        probing = true;
    }
    ~TAllocationProbe() { probing = false; }
    TAllocationProbe(const TAllocationProbe&) = delete;
    TAllocationProbe& operator=(const TAllocationProbe&) = delete;

    std::size_t Largest() const { return largestAllocation; }
};

const rtl::CodePage ShiftJis = rtl::CodePage::FromNumber(932);
const std::string ReadError = rtl::LoadStr(rtl::SReadError);
const std::string InvalidValue = rtl::LoadStr(rtl::SInvalidPropertyValue);

// The smallest stack a Windows thread gets by default.
constexpr std::size_t ThreadStack = 1024 * 1024;

// Runs the action on a new thread with a stack of the given size and passes
// on what it throws.
void RunOnThread(std::size_t stackSize, const std::function<void()>& action)
{
    struct Job {
        const std::function<void()>& action;
        std::exception_ptr failure;
        static void Run(Job& job)
        {
            try {
                job.action();
            } catch (...) {
                job.failure = std::current_exception();
            }
        }
    } job{action, nullptr};
#ifdef _WIN32
    auto start = [](void* argument) -> DWORD {
        Job::Run(*static_cast<Job*>(argument));
        return 0;
    };
    HANDLE thread = CreateThread(nullptr, stackSize, start, &job, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    ASSERT_NE(thread, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
#else
    auto start = [](void* argument) -> void* {
        Job::Run(*static_cast<Job*>(argument));
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, stackSize);
    pthread_t thread;
    const int created = pthread_create(&thread, &attributes, start, &job);
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(created, 0);
    pthread_join(thread, nullptr);
#endif
    if (job.failure)
        std::rethrow_exception(job.failure);
}

std::string BinaryToText(std::string_view stream)
{
    rtl::TMemoryStream input(stream);
    rtl::TMemoryStream output;
    BinaryFormToText(input, output, ShiftJis);
    return output.ToString();
}

std::string ResourceToText(std::string_view file, rtl::TMemoryStream& output)
{
    rtl::TMemoryStream input(file);
    ResourceFormToText(input, output, ShiftJis);
    return output.ToString();
}

std::string TextToBinary(std::string_view text)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    TextFormToBinary(input, output);
    return output.ToString();
}

std::string TextToResource(std::string_view text, TFormStyle style = TFormStyle::Classic)
{
    rtl::TMemoryStream input(text);
    rtl::TMemoryStream output;
    TextFormToResource(input, output, ShiftJis, style);
    return output.ToString();
}

std::string RootStream(const std::string& properties)
{
    return Join({"TPF0", Short("TA"), Short("A"), properties, 0, 0});
}

std::string Times(const std::string& piece, int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

}  // namespace

// A length or count that claims about 2^31 bytes on an input of a few bytes
// fails with the read error once the bytes run out, without ever allocating
// what it claims; a negative one is refused before anything is read.
TEST(HostileInput, LengthsNear2To31ReadOnlyWhatIsThere)
{
    struct Case {
        const char* what;
        std::string stream;
        std::string message;
    };
    const Case cases[] = {
        {"long string", RootStream(Join({Short("V"), tgLongString, Int32(0x7FFFFFFF), "abc"})), ReadError},
        {"long string", RootStream(Join({Short("V"), tgLongString, Int32(0x7FFFFF00), "abc"})), ReadError},
        {"wide string", RootStream(Join({Short("V"), tgWideString, Int32(0x7FFFFFFF), "abcd"})), ReadError},
        {"wide string", RootStream(Join({Short("V"), tgWideString, Int32(0x40000000), "abcd"})), ReadError},
        {"binary block", RootStream(Join({Short("V"), tgBinary, Int32(0x7FFFFFFF), "abc"})), ReadError},
        {"UTF-8 string", RootStream(Join({Short("V"), tgUtf8String, Int32(0x7FFFFFFF), "abc"})), ReadError},
        {"negative UTF-8 string", RootStream(Join({Short("V"), tgUtf8String, Int32(-1), "abc"})), InvalidValue},
        {"negative long string", RootStream(Join({Short("V"), tgLongString, Int32(-0x7FFFFFFF - 1), "abc"})),
         InvalidValue},
        {"negative wide string", RootStream(Join({Short("V"), tgWideString, Int32(-1), "abc"})), InvalidValue},
    };
    for (const Case& c : cases) {
        const TAllocationProbe probe;
        EXPECT_EQ(MessageOf<rtl::EReadError>([&] { BinaryToText(c.stream); }), c.message) << c.what;
        EXPECT_LT(probe.Largest(), 64u * 1024) << c.what;
    }

    // A negative count of a binary block is an empty block, and a data size
    // of 2^32 - 1 in the resource header is not looked at.
    const TAllocationProbe probe;
    EXPECT_EQ(BinaryToText(RootStream(Join({Short("V"), tgBinary, Int32(-0x7FFFFFFF - 1)}))),
              "object A: TA\r\n  V = {}\r\nend\r\n");
    const std::string file = Join({0xFF, 10, 0, "TA", 0, 0x30, 0x10, Int32(-1), RootStream("")});
    rtl::TMemoryStream output;
    EXPECT_EQ(ResourceToText(file, output), "object A: TA\r\nend\r\n");
    EXPECT_LT(probe.Largest(), 64u * 1024);
}

// Objects, lists and collections a hundred thousand levels deep fail with the
// nesting error, in both directions, on a thread with a stack of 1 MB; at the
// limit itself they convert there.
TEST(HostileInput, NestingAHundredThousandDeepFailsClearly)
{
    constexpr int Deep = 100000;
    const std::string tooDeep = rtl::Format(rtl::LoadStr(rtl::SNestingTooDeep), {MaxNestingDepth});
    struct Case {
        const char* what;
        std::function<std::string(int)> stream;  // nesting of the given depth, root object included
        std::function<std::string(int)> text;  // one level a line
    };
    const Case cases[] = {
        {"objects",
         [](int depth) { return Join({"TPF0", Times(Join({Short("T"), 0, 0}), depth), Times(std::string(1, '\0'), depth)}); },
         [](int depth) { return Times("object T\n", depth) + Times("end\n", depth); }},
        {"lists",
         [](int depth) {
             return RootStream(Join({Short("V"), Times(std::string(1, tgList), depth - 1), Times(std::string(1, '\0'), depth - 1)}));
         },
         [](int depth) { return "object A: TA V =\n" + Times("(\n", depth - 1) + Times(")", depth - 1) + " end"; }},
        {"collections",
         [](int depth) {
             const std::string open = Join({Short("V"), tgCollection, tgList});
             return RootStream(Times(open, depth - 1) + Times(std::string(2, '\0'), depth - 1));
         },
         [](int depth) { return "object A: TA\n" + Times("V = <item\n", depth - 1) + Times("end> ", depth - 1) + "end"; }},
    };
    for (const Case& c : cases) {
        RunOnThread(ThreadStack, [&] {
            EXPECT_EQ(MessageOf<rtl::EReadError>([&] { BinaryToText(c.stream(Deep)); }), tooDeep) << c.what;
            EXPECT_EQ(MessageOf<rtl::EParserError>([&] { TextToBinary(c.text(Deep)); }),
                      std::to_string(MaxNestingDepth + 1) + " 行で" + tooDeep)
                << c.what;

            const std::string atLimit = TextToBinary(c.text(MaxNestingDepth));
            EXPECT_EQ(atLimit, c.stream(MaxNestingDepth)) << c.what;
            EXPECT_EQ(TextToBinary(BinaryToText(atLimit)), atLimit) << c.what;
        });
    }
}

// The lexer's window holds 4096 bytes and ends after the last line feed in
// it, so a line of 4095 bytes (its line break included) is read and one of
// 4096 is too long, at the start of the text and after a refill alike.
TEST(HostileInput, LinesOf4095BytesAreReadAndOf4096AreTooLong)
{
    auto firstLine = [](std::size_t length) { return "object A: TA" + std::string(length - 14, ' ') + "\r\n"; };
    auto caption = [](std::size_t length) { return std::string(length - 16, 'x'); };
    auto captionLine = [&](std::size_t length) { return "  Caption = '" + caption(length) + "'\r\n"; };
    const std::string captionStream = RootStream(Join({Short("Caption"), tgLongString, Int32(4079), caption(4095)}));
    struct Case {
        std::string text;
        std::string stream;  // the text's stream, or the error
    };
    const Case cases[] = {
        {firstLine(4095) + "end\r\n", RootStream("")},
        {firstLine(4096) + "end\r\n", "1 行で行が長すぎます"},
        {"object A: TA\r\n" + captionLine(4095) + "end\r\n", captionStream},
        {"object A: TA\r\n" + captionLine(4096) + "end\r\n", "2 行で行が長すぎます"},
    };
    for (const Case& c : cases) {
        if (c.stream.starts_with("TPF0"))
            EXPECT_EQ(TextToBinary(c.text), c.stream);
        else
            EXPECT_EQ(MessageOf<rtl::EParserError>([&] { TextToBinary(c.text); }), c.stream);
    }
}

// A NUL byte ends the text wherever it stands: inside a string it leaves the
// string open, inside the root object the object open, after it nothing.
TEST(HostileInput, ANulByteEndsTheText)
{
    using namespace std::string_literals;
    struct Case {
        std::string text;
        const char* message;  // empty when the text converts
    };
    const Case cases[] = {
        {"object A: TA\r\n  V = 'a\0b'\r\nend\r\n"s, "2 行で文字列定数が不正です"},
        {"object A: TA\r\n  V = {0A\0 0B}\r\nend\r\n"s, "2 行でバイナリ値が不正です"},
        {"object A: TA\r\n  V = 1\r\n\0  W = 2\r\nend\r\n"s, "3 行で識別子が必要です"},
        {"object A: TA\r\n  V = 1\r\nend\r\n\0garbage 'open"s, ""},
    };
    for (const Case& c : cases) {
        if (*c.message)
            EXPECT_EQ(MessageOf<rtl::EParserError>([&] { TextToBinary(c.text); }), c.message);
        else
            EXPECT_EQ(TextToBinary(c.text), RootStream(Join({Short("V"), tgInt8, 1})));
    }
}

// A binary form file cut at any byte fails with the read error (with the
// invalid image error while even the resource type is missing) and keeps
// the text written before the cut; only the whole file converts. The file
// holds values of the newer designers too.
TEST(HostileInput, EveryCutOfABinaryFormFileFailsWithTheReadError)
{
    const std::string file = TextToResource(
        "inherited Form1: TForm1 [2]\r\n"
        "  Caption = 'Tolvex'#13#10'x'\r\n"
        "  Lines.Strings = (\r\n    '" + std::string(300, 'l') + "'\r\n    'a'#12354'b')\r\n"
        "  Values = (1 300 70000 1.5 2.5s 15000c 45000.5d [a, b] nil Form1.Button1)\r\n"
        "  Items = <\r\n    item [3]\r\n      Data = {0A0B0C}\r\n    end>\r\n"
        "  object Button1: TButton\r\n    Enabled = False\r\n  end\r\n"
        "  inline Frame1: TFrame1 [1]\r\n    Big = 5000000000\r\n    Hint = 'a'#215'b'\r\n  end\r\nend\r\n",
        TFormStyle::Unicode);
    rtl::TMemoryStream wholeOutput;
    const std::string whole = ResourceToText(file, wholeOutput);
    for (std::size_t length = 0; length < file.size(); ++length) {
        rtl::TMemoryStream output;
        try {
            ResourceToText(file.substr(0, length), output);
            ADD_FAILURE() << "a file cut after " << length << " bytes converts";
        } catch (const rtl::EInvalidImage&) {
            EXPECT_LT(length, 3u);
        } catch (const rtl::EReadError& e) {
            EXPECT_EQ(e.Message(), ReadError) << length;
            EXPECT_EQ(whole.substr(0, output.Length()), output.ToString()) << length;
        }
    }
}
