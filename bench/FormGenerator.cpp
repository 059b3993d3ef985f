// tolvex-formgen: writes text forms for the benchmarks, the same every run.
//
//   tolvex-formgen large FILE MEGABYTES   one form whose binary form holds at
//                                         least MEGABYTES million bytes
//   tolvex-formgen dense FILE MEGABYTES   one property-dense form whose text
//                                         holds at least MEGABYTES million bytes
//                                         (its shape: DenseForm.cpp)
//   tolvex-formgen tree DIR COUNT         COUNT small forms, 100 per folder
//
// The large and the small forms mix what real ones hold: deep trees of
// components with integer, identifier, Boolean and string properties
// (Shift-JIS Japanese among them, some longer than a line), sets,
// collections, string lists and binary blocks.
#include "DenseForm.h"
#include "FormText.h"
#include "PieceFile.h"
#include "Random.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

const char* const Classes[] = {"TPanel", "TButton", "TLabel", "TEdit", "TListView", "TSpeedButton",
                               "TGroupBox", "TCheckBox", "TComboBox", "TImage"};
const char* const Aligns[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};

class FormWriter {
public:
    explicit FormWriter(std::uint64_t seed) : random_(seed) {}

    // The binary form's size as far as written: what every line adds to the
    // stream, counted as the writer of the binary form encodes it.
    std::uint64_t BinaryBytes() const { return binaryBytes_; }
    std::string& Text() { return text_; }

    void Open(int level, const std::string& name, const std::string& className)
    {
        Indent(level);
        text_ += "object " + name + ": " + className + "\r\n";
        binaryBytes_ += name.size() + className.size() + 4;
    }
    void Close(int level)
    {
        Indent(level);
        text_ += "end\r\n";
    }
    void Properties(int level, const std::string& name)
    {
        Integer(level, "Left", random_.Below(1200));
        Integer(level, "Top", random_.Below(900));
        Integer(level, "Width", 20 + random_.Below(600));
        Integer(level, "Height", 20 + random_.Below(400));
        if (random_.Chance(60))
            String(level, "Caption", Words(random_, 1 + random_.Below(3)));
        if (random_.Chance(30))
            String(level, "Hint", Words(random_, 8 + random_.Below(10)));
        Line(level, "Align", Aligns[random_.Below(6)], 8);
        if (random_.Chance(50))
            Line(level, "Anchors", AnchorSet(random_), 20);
        if (random_.Chance(40))
            Line(level, "Font.Style", random_.Chance(50) ? "[fsBold]" : "[]", 8);
        Line(level, "Visible", random_.Chance(90) ? "True" : "False", 1);
        Integer(level, "Tag", static_cast<int>(random_.Next() % 2000000) - 1000000);
        if (random_.Chance(40))
            Line(level, "OnClick", name + "Click", name.size() + 7);
        if (random_.Chance(15))
            Binary(level, "Glyph.Data", 64 + random_.Below(960));
        if (random_.Chance(10))
            Collection(level);
        if (random_.Chance(10))
            StringList(level);
    }

private:
    void Indent(int level) { text_.append(static_cast<std::size_t>(level) * 2, ' '); }
    void Line(int level, std::string_view name, std::string_view value, std::size_t binaryValueBytes)
    {
        Indent(level);
        text_.append(name).append(" = ").append(value).append("\r\n");
        binaryBytes_ += name.size() + 2 + binaryValueBytes;
    }
    void Integer(int level, std::string_view name, int value)
    {
        const std::size_t width = value >= -128 && value <= 127 ? 1 : value >= -32768 && value <= 32767 ? 2 : 4;
        Line(level, name, std::to_string(value), width);
    }
    void String(int level, std::string_view name, const std::string& value)
    {
        Line(level, name, "'" + value + "'", value.size() + (value.size() < 256 ? 1 : 4));
    }
    void Binary(int level, std::string_view name, int count)
    {
        Indent(level);
        text_.append(name).append(" = ");
        AppendBinaryBlock(text_, random_, level, count);
        binaryBytes_ += name.size() + 6 + static_cast<std::size_t>(count);
    }
    void Collection(int level)
    {
        Indent(level);
        text_ += "Columns = <";
        const int items = 1 + random_.Below(4);
        for (int i = 0; i < items; ++i) {
            text_ += "\r\n";
            Indent(level + 1);
            text_ += "item\r\n";
            String(level + 2, "Caption", Words(random_, 1));
            Integer(level + 2, "Width", 40 + random_.Below(200));
            Indent(level + 1);
            text_ += "end";
            binaryBytes_ += 2;
        }
        text_ += ">\r\n";
        binaryBytes_ += 10;
    }
    void StringList(int level)
    {
        Indent(level);
        text_ += "Lines.Strings = (";
        const int lines = 1 + random_.Below(6);
        for (int i = 0; i < lines; ++i) {
            text_ += "\r\n";
            Indent(level + 1);
            const std::string line = Words(random_, 1 + random_.Below(5));
            text_ += "'" + line + "'";
            binaryBytes_ += line.size() + 2;
        }
        text_ += ")\r\n";
        binaryBytes_ += 16;
    }

    Random random_;
    std::string text_;
    std::uint64_t binaryBytes_ = 4;
};

// A component and, below it, up to depth further levels of children.
void WriteComponent(FormWriter& form, Random& shape, int level, int depth, int& counter)
{
    const std::string name = "Component" + std::to_string(++counter);
    form.Open(level, name, Classes[shape.Below(10)]);
    form.Properties(level + 1, name);
    if (depth > 0) {
        const int children = shape.Below(5);
        for (int i = 0; i < children; ++i)
            WriteComponent(form, shape, level + 1, depth - 1, counter);
    }
    form.Close(level);
}

bool Save(const std::filesystem::path& path, const std::string& bytes)
{
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

// Appends components to the form until its binary form reaches the target,
// writing the text out in pieces so that memory stays small.
int WriteLarge(const char* path, std::uint64_t megabytes)
{
    PieceFile file(path);
    if (!file.IsOpen())
        return 1;
    FormWriter form(1);
    Random shape(2);
    int counter = 0;
    form.Open(0, "BenchForm", "TBenchForm");
    form.Properties(1, "BenchForm");
    while (form.BinaryBytes() < megabytes * 1000000) {
        WriteComponent(form, shape, 1, 8, counter);
        file.Spill(form.Text());
    }
    form.Close(0);
    return file.Close(form.Text()) ? 0 : 1;
}

int WriteTree(const std::filesystem::path& root, int count)
{
    for (int i = 0; i < count; ++i) {
        FormWriter form(static_cast<std::uint64_t>(i) + 100);
        Random shape(static_cast<std::uint64_t>(i) + 7);
        int counter = 0;
        form.Open(0, "Form" + std::to_string(i), "TForm" + std::to_string(i));
        form.Properties(1, "Form");
        for (int c = 1 + shape.Below(3); c > 0; --c)
            WriteComponent(form, shape, 1, 2, counter);
        form.Close(0);
        const auto folder = root / ("unit" + std::to_string(i / 100));
        std::filesystem::create_directories(folder);
        if (!Save(folder / ("Form" + std::to_string(i) + ".dfm"), form.Text()))
            return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc == 4 ? argv[1] : "";
    if (mode == "large")
        return WriteLarge(argv[2], std::strtoull(argv[3], nullptr, 10));
    if (mode == "dense")
        return WriteDenseForm(argv[2], std::strtoull(argv[3], nullptr, 10));
    if (mode == "tree")
        return WriteTree(argv[2], std::atoi(argv[3]));
    std::fputs("usage: tolvex-formgen large FILE MEGABYTES | dense FILE MEGABYTES | tree DIR COUNT\n", stderr);
    return 2;
}
