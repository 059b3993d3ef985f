// Which look a class is drawn in, told from its name: the standard classes
// by name, descendants and look-alikes of other libraries by the part of
// their name that says what they are (TDBEdit and TwwDBEdit are edits).
#pragma once

#include <string_view>

namespace formpicture {

enum class TLook {
    Form,
    Frame,  // an inline frame, or any frame: its content only
    Button,
    BitButton,
    SpeedButton,
    ShineButton,  // our own tool button
    Label,
    Edit,
    Memo,
    ExtMemo,  // our own editor
    CheckBox,
    RadioButton,
    GroupBox,
    RadioGroup,
    Panel,
    ListBox,
    CheckListBox,
    ComboBox,
    PageControl,
    TabSheet,
    StatusBar,
    ToolBar,
    ToolButton,
    Image,
    Shape,
    Bevel,
    Splitter,
    ScrollBox,
    ProgressBar,
    TrackBar,
    Grid,
    ListView,
    TreeView,
    Other,  // a framed box that names the object and its class
};

TLook LookOfClass(std::string_view className);

// A windowless control, drawn on its parent below the parent's windowed
// children.
bool IsGraphicLook(TLook look);
// A control that holds and lays out other controls.
bool IsContainerLook(TLook look);

struct TDefaultSize {
    int width;
    int height;
};
// The size a control of this look has when its form does not store one.
TDefaultSize DefaultSizeOf(TLook look);

// The alignment a control of this look has when its form does not store one
// ("alNone", "alTop", ...).
std::string_view DefaultAlignOf(TLook look);

}  // namespace formpicture
