// The main window written back as a form description holds what its own
// description holds.
#include "app/ProgramClasses.h"
#include "app/Unit1.h"

#include "Application.h"
#include "FormWriter.h"
#include "formconv/FormConversion.h"
#include "rtl/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::string BinaryToText(rtl::TMemoryStream& binary)
{
    binary.SetPosition(0);
    rtl::TMemoryStream text;
    formconv::BinaryFormToText(binary, text);
    return text.ToString();
}

// Bounds are compared by name alone: once loaded, the controls are laid out
// (aligned, labels sized to their captions in the fonts at hand).
bool IsBound(const std::string& name)
{
    return name == "Left" || name == "Top" || name == "Width" || name == "Height";
}

// The editor's window takes its bottom margin from the control's formatting
// rectangle when it is created, so it is written back whatever the
// description said.
bool IsTakenFromTheWindow(const std::string& name)
{
    return name == "EditArea.Margin.Bottom";
}

// The object headers of a text form in their order, and its property lines
// (one line each), each after the path of its object, sorted.
struct TDescription {
    std::vector<std::string> objects;
    std::vector<std::string> properties;
};

TDescription Describe(const std::string& text)
{
    TDescription description;
    std::string path;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; start = end + 2, end = text.find("\r\n", start)) {
        const std::size_t indent = text.find_first_not_of(' ', start);
        const std::string line = text.substr(indent, end - indent);
        if (line.starts_with("object ")) {
            path += line.substr(7, line.find(':') - 7) + ".";
            description.objects.push_back(line);
        } else if (line == "end") {
            path.erase(path.rfind('.', path.size() - 2) + 1);
        } else {
            const std::string name = line.substr(0, line.find(" = "));
            if (IsTakenFromTheWindow(name))
                continue;
            if (IsBound(name))
                description.properties.push_back(path + name);
            else
                description.properties.push_back(path + line);
        }
    }
    std::sort(description.properties.begin(), description.properties.end());
    return description;
}

// The lines of a that b does not hold.
std::vector<std::string> Without(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    std::vector<std::string> rest;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
    return rest;
}

}  // namespace

TEST(DescriptionWriteBack, TheMainWindowWrittenBackHoldsTheSameProperties)
{
    RegisterProgramClasses();
    Application().Initialize();
    TForm1 form(nullptr);
    // FormCreate removed the text the description gives the editor.
    EXPECT_EQ(form.ExtMemo1->Text(), L"");
    form.ExtMemo1->SetText(L"ExtMemo1");

    rtl::TMemoryStream source(Unit1Dfm());
    rtl::TMemoryStream designed;
    formconv::TextFormToBinary(source, designed);
    rtl::TMemoryStream written;
    WriteForm(form, written);

    const TDescription expected = Describe(BinaryToText(designed));
    const TDescription actual = Describe(BinaryToText(written));
    EXPECT_EQ(actual.objects, expected.objects);
    EXPECT_EQ(Without(actual.properties, expected.properties), std::vector<std::string>{});
    EXPECT_EQ(Without(expected.properties, actual.properties), std::vector<std::string>{});
    Application().OnHint = nullptr;
}
