// The shape of the property-dense form, per object:
//
//   object Component12: TEdit           header: a name and one of ten classes
//     Left = 412                        four short integers (1 or 2 bytes binary)
//     Top = 96
//     Width = 121
//     Height = 24
//     Align = alTop                     an identifier
//     Anchors = [akLeft, akTop]         a set of up to four members
//     Caption = 'Save ...'              a short string, half its words Japanese
//     Hint = '...'                      (60 %) a longer string
//     Color = clBtnFace                 an identifier
//     Font.Style = [fsBold]             (40 %) a set
//     TabOrder = 3                      an integer
//     Scale = 1.25                      a float: extended, and in turn a
//     Ratio = 0.5s                      single, a currency or a date
//     Zoom = 0.5                        (50 %) another extended
//     OnClick = Component12Click        (50 %) an event handler
//     Visible = True                    a Boolean
//     Lines.Strings = (...)             (5 %) a list of 1-4 strings
//     Columns = <item ... end>          (4 %) a collection of 1-3 items
//     Glyph.Data = {...}                (3 %) a binary block of 16-80 bytes
//   end
//
// Objects nest three levels deep below the root with 0-5 children each, so
// most lines are short property lines: about 64 MB of text make 35 MB of
// binary form.
#include "DenseForm.h"

#include "FormText.h"
#include "PieceFile.h"
#include "Random.h"

#include <string>
#include <string_view>

namespace {

const char* const Classes[] = {"TPanel", "TButton", "TLabel", "TEdit", "TListView", "TSpeedButton",
                               "TGroupBox", "TCheckBox", "TComboBox", "TImage"};
const char* const Aligns[] = {"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
const char* const Colors[] = {"clBtnFace", "clWindow", "clWindowText", "clHighlight", "clNavy", "clWhite"};
// Floats as designers store them: short fractions, and a few that need all
// 15 digits.
const char* const Floats[] = {"1.25", "0.5", "2.75", "100.125", "0.333333333333333", "12.5", "1E-5", "3.14159265358979"};

class DenseFormWriter {
public:
    explicit DenseFormWriter(std::uint64_t seed) : random_(seed) {}

    std::string& Text() { return text_; }

    void Open(int level, const std::string& name, const char* className)
    {
        Line(level, "object " + name + ": " + className);
    }
    void Close(int level) { Line(level, "end"); }

    void Properties(int level, const std::string& name)
    {
        Property(level, "Left", std::to_string(random_.Below(1200)));
        Property(level, "Top", std::to_string(random_.Below(900)));
        Property(level, "Width", std::to_string(16 + random_.Below(400)));
        Property(level, "Height", std::to_string(16 + random_.Below(100)));
        Property(level, "Align", Aligns[random_.Below(6)]);
        Property(level, "Anchors", AnchorSet(random_));
        Property(level, "Caption", Quoted(Words(random_, 1 + random_.Below(3))));
        if (random_.Chance(60))
            Property(level, "Hint", Quoted(Words(random_, 2 + random_.Below(4))));
        Property(level, "Color", Colors[random_.Below(6)]);
        if (random_.Chance(40))
            Property(level, "Font.Style", random_.Chance(50) ? "[fsBold]" : "[fsBold, fsItalic]");
        Property(level, "TabOrder", std::to_string(random_.Below(40)));
        Property(level, "Scale", Floats[random_.Below(8)]);
        Property(level, "Ratio", SuffixedFloat());
        if (random_.Chance(50))
            Property(level, "Zoom", Floats[random_.Below(8)]);
        if (random_.Chance(50))
            Property(level, "OnClick", name + "Click");
        Property(level, "Visible", random_.Chance(90) ? "True" : "False");
        if (random_.Chance(5))
            StringList(level);
        if (random_.Chance(4))
            Collection(level);
        if (random_.Chance(3))
            Binary(level, 16 + random_.Below(65));
    }

private:
    void Indent(int level) { text_.append(static_cast<std::size_t>(level) * 2, ' '); }
    void Line(int level, std::string_view line)
    {
        Indent(level);
        text_.append(line).append("\r\n");
    }
    void Property(int level, std::string_view name, std::string_view value)
    {
        Indent(level);
        text_.append(name).append(" = ").append(value).append("\r\n");
    }
    static std::string Quoted(const std::string& text) { return "'" + text + "'"; }
    std::string SuffixedFloat()
    {
        switch (random_.Below(3)) {
        case 0:
            return Floats[random_.Below(4)] + std::string("s");
        case 1:
            return std::to_string(random_.Below(1000000) * 100) + "c";
        default:
            return std::to_string(40000 + random_.Below(10000)) + ".5d";
        }
    }
    void StringList(int level)
    {
        Indent(level);
        text_ += "Lines.Strings = (";
        for (int i = 1 + random_.Below(4); i > 0; --i) {
            text_ += "\r\n";
            Indent(level + 1);
            text_ += Quoted(Words(random_, 1 + random_.Below(3)));
        }
        text_ += ")\r\n";
    }
    void Collection(int level)
    {
        Indent(level);
        text_ += "Columns = <";
        for (int i = 1 + random_.Below(3); i > 0; --i) {
            text_ += "\r\n";
            Line(level + 1, "item");
            Property(level + 2, "Caption", Quoted(Words(random_, 1)));
            Property(level + 2, "Width", std::to_string(40 + random_.Below(200)));
            Indent(level + 1);
            text_ += "end";
        }
        text_ += ">\r\n";
    }
    void Binary(int level, int count)
    {
        Indent(level);
        text_ += "Glyph.Data = ";
        AppendBinaryBlock(text_, random_, level, count);
    }

    Random random_;
    std::string text_;
};

void WriteObject(DenseFormWriter& form, Random& shape, int level, int depth, int& counter)
{
    const std::string name = "Component" + std::to_string(++counter);
    form.Open(level, name, Classes[shape.Below(10)]);
    form.Properties(level + 1, name);
    if (depth > 0)
        for (int children = shape.Below(6); children > 0; --children)
            WriteObject(form, shape, level + 1, depth - 1, counter);
    form.Close(level);
}

}  // namespace

int WriteDenseForm(const char* path, std::uint64_t megabytes)
{
    PieceFile file(path);
    if (!file.IsOpen())
        return 1;
    DenseFormWriter form(3);
    Random shape(4);
    int counter = 0;
    form.Open(0, "DenseForm", "TDenseForm");
    form.Properties(1, "DenseForm");
    while (file.Written() + form.Text().size() < megabytes * 1000000) {
        WriteObject(form, shape, 1, 3, counter);
        file.Spill(form.Text());
    }
    form.Close(0);
    return file.Close(form.Text()) ? 0 : 1;
}
