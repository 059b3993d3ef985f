/*
 * Holds how each kind of character is marked and has the memo repaint after a change. A mark
 * notifies its set and the set notifies the memo; the notice ends at an object without an owner.
 * Setters notify only when ChangeProperty reports a change, copying does so regardless.
 */
#include "EditMarks.h"

#include "ChangeProperty.h"
#include "ExtMemo.h"
#include "Publisher.h"

using namespace platform;

namespace components {

const TClassInfo& TEditMark::StaticClass()
{
    return DefineClass<TEditMark>([](TPublisher<TEditMark>& p) {
        // These defaults repeat the initial values of the fields in the class; change both
        // together.
        p.Boolean("Enabled", &TEditMark::Enabled, &TEditMark::SetEnabled).Default(false)
            .Color("Color", &TEditMark::Color, &TEditMark::SetColor, ColorIdents()).Default(clSilver)
            .Boolean("Reversed", &TEditMark::Reversed, &TEditMark::SetReversed).Default(false);
    });
}

void TEditMark::SetEnabled(bool enabled)
{
    if (ChangeProperty(enabled_, enabled))
        Changed();
}

void TEditMark::SetColor(TColor color)
{
    if (ChangeProperty(color_, color))
        Changed();
}

void TEditMark::SetReversed(bool reversed)
{
    if (ChangeProperty(reversed_, reversed))
        Changed();
}

bool TEditMark::CopyStep(const TPersistent& source)
{
    const auto* mark = dynamic_cast<const TEditMark*>(&source);
    if (mark == nullptr)
        return TPersistent::CopyStep(source);
    // Assigned directly, not through the setters: one repaint follows instead of up to three, and
    // none shows a half-copied mark.
    color_ = mark->color_;
    reversed_ = mark->reversed_;
    enabled_ = mark->enabled_;
    Changed();
    return true;
}

void TEditMark::Changed()
{
    if (marks_ != nullptr)
        marks_->Changed();
}

const TClassInfo& TEditMarks::StaticClass()
{
    return DefineClass<TEditMarks>([](TPublisher<TEditMarks>& p) {
        p.Object("CrLf", &TEditMarks::CrLf)
            .Object("Ctrl", &TEditMarks::Ctrl)
            .Object("DSp", &TEditMarks::DSp)
            .Object("SSp", &TEditMarks::SSp)
            .Object("Tab", &TEditMarks::Tab)
            .Object("Eot", &TEditMarks::Eot);
    });
}

void TEditMarks::Changed()
{
    if (memo_ != nullptr)
        memo_->OptionsChanged();
}

bool TEditMarks::CopyStep(const TPersistent& source)
{
    const auto* marks = dynamic_cast<const TEditMarks*>(&source);
    if (marks == nullptr)
        return TPersistent::CopyStep(source);
    // Each mark notifies as it is copied, so a set owned by a memo asks for seven repaints, six
    // here and one below; the earlier ones can show old and new marks mixed.
    crLf_.CopyFrom(marks->crLf_);
    ctrl_.CopyFrom(marks->ctrl_);
    dSp_.CopyFrom(marks->dSp_);
    sSp_.CopyFrom(marks->sSp_);
    tab_.CopyFrom(marks->tab_);
    eot_.CopyFrom(marks->eot_);
    Changed();
    return true;
}

}  // namespace components
