// Which kinds of characters the memo marks, and how: one TEditMark for each
// kind (line ends, control characters, full-width and half-width spaces,
// tabs, the end of the text), each enabled or not, with its colour and
// whether it is drawn reversed (a box in its colour, the glyph in the
// background's). Every change repaints the memo at once.
#pragma once

#include "Color.h"
#include "Persistent.h"

namespace components {

class TExtMemo;
class TEditMarks;

class TEditMark : public platform::TPersistent {
    PLATFORM_CLASS(TEditMark, platform::TPersistent)
public:
    // marks: the marks this one belongs to, or nullptr for one on its own.
    explicit TEditMark(TEditMarks* marks = nullptr) : marks_(marks) {}

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    platform::TColor Color() const { return color_; }
    void SetColor(platform::TColor color);
    bool Reversed() const { return reversed_; }
    void SetReversed(bool reversed);

protected:
    // Takes the three values, then the memo repaints.
    bool CopyStep(const platform::TPersistent& source) override;

private:
    void Changed();

    TEditMarks* marks_;
    bool enabled_ = false;
    platform::TColor color_ = platform::clSilver;
    bool reversed_ = false;
};

class TEditMarks : public platform::TPersistent {
    PLATFORM_CLASS(TEditMarks, platform::TPersistent)
public:
    // memo: the memo that draws the marks, or nullptr for marks on their own.
    explicit TEditMarks(TExtMemo* memo = nullptr) : memo_(memo) {}
    TEditMarks(const TEditMarks&) = delete;
    TEditMarks& operator=(const TEditMarks&) = delete;

    // Line ends: a CR, a LF, a CR LF pair as one mark.
    TEditMark* CrLf() { return &crLf_; }
    void SetCrLf(const TEditMark* mark) { crLf_.CopyFrom(mark); }
    // Control characters other than tab, CR and LF.
    TEditMark* Ctrl() { return &ctrl_; }
    void SetCtrl(const TEditMark* mark) { ctrl_.CopyFrom(mark); }
    // The full-width space.
    TEditMark* DSp() { return &dSp_; }
    void SetDSp(const TEditMark* mark) { dSp_.CopyFrom(mark); }
    // The half-width space.
    TEditMark* SSp() { return &sSp_; }
    void SetSSp(const TEditMark* mark) { sSp_.CopyFrom(mark); }
    TEditMark* Tab() { return &tab_; }
    void SetTab(const TEditMark* mark) { tab_.CopyFrom(mark); }
    // The end of the text.
    TEditMark* Eot() { return &eot_; }
    void SetEot(const TEditMark* mark) { eot_.CopyFrom(mark); }

    // A mark changed: the memo repaints at once.
    void Changed();

protected:
    // Copies the six marks, each of which repaints, then repaints once more.
    bool CopyStep(const platform::TPersistent& source) override;

private:
    TExtMemo* memo_;
    TEditMark crLf_{this};
    TEditMark ctrl_{this};
    TEditMark dSp_{this};
    TEditMark sSp_{this};
    TEditMark tab_{this};
    TEditMark eot_{this};
};

}  // namespace components
