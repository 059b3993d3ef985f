/*
 * Tells from a class name how a control is drawn, and from that look its default size, its
 * alignment and its place among other controls. LookOfClass comes first; the other functions take
 * its result and know nothing of the class itself. All of it is fixed tables and switches, without
 * state. A look that a switch does not list gets the default answer, so a new look needs checking
 * in each of them.
 */
#include "ClassLook.h"

namespace formpicture {
namespace {

// The name is a whole class name in the first table and a part of one in the second.
struct NamedLook {
    std::string_view name;
    TLook look;
};

// Classes whose names the rules below would take for something else.
constexpr NamedLook ExactLooks[] = {
    {"TForm", TLook::Form},           {"TFrame", TLook::Frame},         {"TImageList", TLook::Other},
    {"TStaticText", TLook::Label},    {"TMaskEdit", TLook::Edit},       {"TDateTimePicker", TLook::ComboBox},
    {"TTabControl", TLook::PageControl}, {"TGauge", TLook::ProgressBar}, {"TUpDown", TLook::Other},
    {"THeaderControl", TLook::Other}, {"TPaintBox", TLook::Other},      {"TDrawGrid", TLook::Grid},
};

// The first rule whose part the name holds wins, so longer parts come first.
constexpr NamedLook PartLooks[] = {
    {"ShineSpeedButton", TLook::ShineButton},
    {"ExtMemo", TLook::ExtMemo},
    {"RadioGroup", TLook::RadioGroup},
    {"GroupBox", TLook::GroupBox},
    {"CheckListBox", TLook::CheckListBox},
    {"ListBox", TLook::ListBox},
    {"ComboBox", TLook::ComboBox},
    {"DatePicker", TLook::ComboBox},
    {"TimePicker", TLook::ComboBox},
    {"CheckBox", TLook::CheckBox},
    {"RadioButton", TLook::RadioButton},
    {"SpeedButton", TLook::SpeedButton},
    {"ToolButton", TLook::ToolButton},
    {"BitBtn", TLook::BitButton},
    {"Button", TLook::Button},
    {"RichEdit", TLook::Memo},
    {"Memo", TLook::Memo},
    {"Edit", TLook::Edit},
    {"StatusBar", TLook::StatusBar},
    {"ToolBar", TLook::ToolBar},
    {"PageControl", TLook::PageControl},
    {"TabSheet", TLook::TabSheet},
    {"ListView", TLook::ListView},
    {"TreeView", TLook::TreeView},
    {"Grid", TLook::Grid},
    {"ScrollBox", TLook::ScrollBox},
    {"Splitter", TLook::Splitter},
    {"ProgressBar", TLook::ProgressBar},
    {"TrackBar", TLook::TrackBar},
    {"Bevel", TLook::Bevel},
    {"Shape", TLook::Shape},
    {"Label", TLook::Label},
    {"DBText", TLook::Label},
    {"Panel", TLook::Panel},
    {"Image", TLook::Image},
    {"Frame", TLook::Frame},
    {"Form", TLook::Form},
};

}  // namespace

// Case matters in both tables. TDBRichEdit is in no exact entry and holds "RichEdit", which stands
// before "Edit", so it is a memo. TCheckListBox likewise meets "CheckListBox" before "ListBox". An
// entry added to the parts must stand before any shorter part that it contains.
TLook LookOfClass(std::string_view className)
{
    for (const auto& exact : ExactLooks) {
        if (className == exact.name)
            return exact.look;
    }
    for (const auto& part : PartLooks) {
        if (className.find(part.name) != std::string_view::npos)
            return part.look;
    }
    // An empty name ends here too, since it holds none of the parts.
    return TLook::Other;
}

// The answer goes by look: a TDBText has the look of a label and so counts as windowless. Looks
// not listed count as windowed, Other among them.
bool IsGraphicLook(TLook look)
{
    switch (look) {
    case TLook::Label:
    case TLook::SpeedButton:
    case TLook::ShineButton:
    case TLook::Image:
    case TLook::Shape:
    case TLook::Bevel:
    case TLook::Splitter:
        return true;
    default:
        return false;
    }
}

bool IsContainerLook(TLook look)
{
    switch (look) {
    case TLook::Form:
    case TLook::Frame:
    case TLook::GroupBox:
    case TLook::RadioGroup:
    case TLook::Panel:
    case TLook::PageControl:
    case TLook::TabSheet:
    case TLook::StatusBar:
    case TLook::ToolBar:
    case TLook::ScrollBox:
    // A class that no rule knows may hold controls, so it counts as a container and its children
    // are not left out.
    case TLook::Other:
        return true;
    default:
        return false;
    }
}

// Width comes first, then height. The numbers serve descendants as well: TDBMemo has the look Memo
// and gets 185 by 89.
TDefaultSize DefaultSizeOf(TLook look)
{
    switch (look) {
    case TLook::Button:
    case TLook::BitButton:
        return {75, 25};
    case TLook::SpeedButton:
    case TLook::ShineButton:
    case TLook::ToolButton:
        return {23, 22};
    case TLook::Label:
        return {32, 13};
    case TLook::Edit:
        return {121, 21};
    case TLook::ComboBox:
        return {145, 21};
    case TLook::CheckBox:
        return {97, 17};
    case TLook::RadioButton:
        return {113, 17};
    case TLook::Memo:
    case TLook::ExtMemo:
        return {185, 89};
    case TLook::ListBox:
    case TLook::CheckListBox:
        return {121, 97};
    case TLook::GroupBox:
    case TLook::RadioGroup:
        return {185, 105};
    case TLook::Image:
        return {105, 105};
    case TLook::Shape:
        return {65, 65};
    case TLook::Bevel:
        return {50, 50};
    // In the VCL a control aligned to the left takes its height from its parent, so of these two
    // it is the width that tells. For the status bar and the tool bar below it is the height.
    case TLook::Splitter:
        return {3, 100};
    case TLook::ProgressBar:
        return {150, 16};
    case TLook::TrackBar:
        return {150, 45};
    case TLook::StatusBar:
        return {100, 19};
    case TLook::ToolBar:
        return {100, 29};
    case TLook::PageControl:
    case TLook::Grid:
    case TLook::ListView:
    case TLook::TreeView:
        return {289, 193};
    // Panels, scroll boxes, forms, frames, tab sheets and Other share this size.
    default:
        return {185, 41};
    }
}

// The names are spelled as the form's text spells the values of Align. The views are of literals
// and stay valid.
std::string_view DefaultAlignOf(TLook look)
{
    switch (look) {
    case TLook::StatusBar:
        return "alBottom";
    case TLook::ToolBar:
        return "alTop";
    case TLook::Splitter:
        return "alLeft";
    default:
        return "alNone";
    }
}

}  // namespace formpicture
