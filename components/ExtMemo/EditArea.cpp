/*
 * Keeps the values from which the memo computes its formatting rectangle, and has it computed
 * again when a published one is set or copied. The notice climbs from margin to area to memo, and
 * stops at an object without an owner. Values read from the window or copied skip the setters'
 * range checks.
 */
#include "EditArea.h"

#include "ExtMemo.h"
#include "Publisher.h"

using namespace platform;

namespace components {

namespace {

constexpr int minimumLeft = 10;

}  // namespace

const TClassInfo& TEditMargin::StaticClass()
{
    return DefineClass<TEditMargin>([](TPublisher<TEditMargin>& p) {
        p.Integer("Left", &TEditMargin::Left, &TEditMargin::SetLeft).Default(0)
            .Integer("Top", &TEditMargin::Top, &TEditMargin::SetTop).Default(0)
            .Integer("Bottom", &TEditMargin::Bottom, &TEditMargin::SetBottom).Default(0);
    });
}

void TEditMargin::SetLeft(int left) { Change(left_, left, minimumLeft); }

void TEditMargin::SetTop(int top) { Change(top_, top, 0); }

void TEditMargin::SetBottom(int bottom) { Change(bottom_, bottom, 0); }

void TEditMargin::Change(int& field, int value, int minimum)
{
    // An out-of-range value is dropped, not clamped: with Left at 20, setting 9 leaves 20. An
    // equal value computes no new rectangle.
    if (value < minimum || value == field)
        return;
    field = value;
    Changed();
}

void TEditMargin::TakeFromWindow(int left, int top, int bottom)
{
    // No notice here: the memo, taking its window's margins, computes the rectangle after
    // measuring its font, and CopyStep calls Changed itself.
    left_ = left;
    top_ = top;
    bottom_ = bottom;
}

bool TEditMargin::CopyStep(const TPersistent& source)
{
    const auto* margin = dynamic_cast<const TEditMargin*>(&source);
    if (margin == nullptr)
        return TPersistent::CopyStep(source);
    TakeFromWindow(margin->left_, margin->top_, margin->bottom_);
    Changed();
    return true;
}

void TEditMargin::Changed()
{
    if (area_ != nullptr)
        area_->Changed();
}

const TClassInfo& TEditArea::StaticClass()
{
    return DefineClass<TEditArea>([](TPublisher<TEditArea>& p) {
        p.Object("Margin", static_cast<TEditMargin* (TEditArea::*)()>(&TEditArea::Margin))
            .Integer("LineLength", &TEditArea::LineLength, &TEditArea::SetLineLength).Default(80);
    });
}

void TEditArea::SetLineLength(int lineLength)
{
    if (lineLength < 0 || lineLength == lineLength_)
        return;
    lineLength_ = lineLength;
    Changed();
}

void TEditArea::Changed()
{
    if (memo_ != nullptr)
        memo_->UpdateFormatRect();
}

bool TEditArea::CopyStep(const TPersistent& source)
{
    const auto* area = dynamic_cast<const TEditArea*>(&source);
    if (area == nullptr)
        return TPersistent::CopyStep(source);
    margin_.CopyFrom(area->margin_);
    lineLength_ = area->lineLength_;
    cellHeight_ = area->cellHeight_;
    // The margin's copy computed the rectangle with the old line length and cell height, so the
    // new ones need another pass.
    Changed();
    return true;
}

}  // namespace components
