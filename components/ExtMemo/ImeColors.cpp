/*
 * Holds the text colour, background and style of four display states and converts them to and from
 * COMPCOLOR records. A property setter that really changes a value calls Changed, which asks the
 * containing TImeColors to send; that sends all four records together, so one changed colour
 * resends its three neighbours too. In the other direction FromRecords writes the fields past the
 * setters, so a report from the control is not echoed back to it. The element order given by
 * Elements ties both directions together.
 */
#include "ImeColors.h"

#include "ChangeProperty.h"
#include "CustomExtRichEdit.h"
#include "Publisher.h"

using namespace platform;

namespace components {

namespace {

// ToCompColor and FromCompColor both walk this table, so a pair added here works in both
// directions. Each style value serves as a mask on the style set, not as a bit index.
constexpr struct {
    TFontStyle style;
    DWORD effect;
} effects[] = {{fsBold, CFE_BOLD}, {fsItalic, CFE_ITALIC}, {fsUnderline, CFE_UNDERLINE}, {fsStrikeOut, CFE_STRIKEOUT}};

}  // namespace

const TClassInfo& TImeColor::StaticClass()
{
    return DefineClass<TImeColor>([](TPublisher<TImeColor>& p) {
        p.Color("icText", &TImeColor::icText, &TImeColor::SeticText, ColorIdents()).Default(clBlack)
            .Color("icBackground", &TImeColor::icBackground, &TImeColor::SeticBackground, ColorIdents())
            .Default(clBlack)
            .Set("Style", &TImeColor::Style, &TImeColor::SetStyle, FontStyleIdents()).Default(0);
    });
}

void TImeColor::SeticText(TColor text)
{
    if (ChangeProperty(text_, text))
        Changed();
}

void TImeColor::SeticBackground(TColor background)
{
    if (ChangeProperty(background_, background))
        Changed();
}

void TImeColor::SetStyle(TFontStyles style)
{
    if (ChangeProperty(style_, style))
        Changed();
}

COMPCOLOR TImeColor::ToCompColor() const
{
    // The effects start at 0 and gain one bit per style: bold with underline gives CFE_BOLD |
    // CFE_UNDERLINE.
    COMPCOLOR record{ColorToRGB(text_), ColorToRGB(background_), 0};
    for (const auto& e : effects)
        if ((style_ & e.style) != 0)
            record.dwEffects |= e.effect;
    return record;
}

void TImeColor::FromCompColor(const COMPCOLOR& record)
{
    // Assigned directly because the setters would call Changed and send the records out again. A
    // colour that ColorToRGB had resolved comes back as its plain RGB value, so its symbolic form
    // is lost here.
    text_ = record.crText;
    background_ = record.crBackground;
    style_ = 0;
    for (const auto& e : effects)
        if ((record.dwEffects & e.effect) != 0)
            style_ |= e.style;
}

// Compares the stored values, not the resolved ones: a symbolic colour and the RGB value it
// resolves to count as different if their stored values differ.
bool TImeColor::SameAs(const TImeColor& other) const
{
    return text_ == other.text_ && background_ == other.background_ && style_ == other.style_;
}

bool TImeColor::CopyStep(const TPersistent& source)
{
    const auto* color = dynamic_cast<const TImeColor*>(&source);
    if (color == nullptr)
        return TPersistent::CopyStep(source);
    text_ = color->text_;
    background_ = color->background_;
    style_ = color->style_;
    // Runs even when all three values were equal already, unlike the setters; Take compares
    // beforehand for that reason to matter less.
    Changed();
    return true;
}

void TImeColor::Changed()
{
    if (colors_ != nullptr)
        colors_->SendImeColors();
}

const TClassInfo& TImeColors::StaticClass()
{
    return DefineClass<TImeColors>([](TPublisher<TImeColors>& p) {
        p.Object("Untransfered", &TImeColors::Untransfered)
            .Object("WatchingTransfered", &TImeColors::WatchingTransfered)
            .Object("Transfered", &TImeColors::Transfered)
            .Object("WatchingUntransfered", &TImeColors::WatchingUntransfered);
    });
}

// The position in this array is the record's index, relied on by Records, FromRecords and
// CopyStep. The const overload must list the sets in the same order, or sending and reading back
// would swap states.
std::array<TImeColor*, 4> TImeColors::Elements()
{
    return {&untransfered_, &watchingTransfered_, &transfered_, &watchingUntransfered_};
}

std::array<const TImeColor*, 4> TImeColors::Elements() const
{
    return {&untransfered_, &watchingTransfered_, &transfered_, &watchingUntransfered_};
}

TImeColors::TRecords TImeColors::Records() const
{
    TRecords records{};
    const auto elements = Elements();
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = elements[i]->ToCompColor();
    return records;
}

void TImeColors::FromRecords(const TRecords& records)
{
    const auto elements = Elements();
    for (std::size_t i = 0; i < records.size(); ++i)
        elements[i]->FromCompColor(records[i]);
}

void TImeColors::SendImeColors()
{
    if (owner_ != nullptr)
        owner_->SetImeColorArray(Records());
}

void TImeColors::Take(TImeColor& own, const TImeColor* color)
{
    // An equal colour ends here without any sending. A null pointer skips the comparison and goes
    // on to CopyFrom.
    if (color != nullptr && own.SameAs(*color))
        return;
    own.CopyFrom(color);
    SendImeColors();
}

bool TImeColors::CopyStep(const TPersistent& source)
{
    const auto* colors = dynamic_cast<const TImeColors*>(&source);
    if (colors == nullptr)
        return TPersistent::CopyStep(source);
    const auto mine = Elements();
    const auto theirs = colors->Elements();
    // Each copied set sends all four records, so after the first one the control is given one new
    // set and three old ones; the later sends complete the change.
    for (std::size_t i = 0; i < mine.size(); ++i)
        mine[i]->CopyFrom(theirs[i]);
    SendImeColors();
    return true;
}

}  // namespace components
