// The colours and font effects in which the input method shows its
// composition string, one set for each of its four display states, and the
// record in which a set travels to the rich edit control (COMPCOLOR).
#pragma once

#include "Color.h"
#include "Font.h"
#include "Persistent.h"

#include <array>
#include <windows.h>
#include <richedit.h>

namespace components {

class TCustomExtRichEdit;
class TImeColors;

// One display state's colours. A change is sent to the control at once,
// through the sets that contain it.
class TImeColor : public platform::TPersistent {
    PLATFORM_CLASS(TImeColor, platform::TPersistent)
public:
    // colors: the sets this one belongs to, or nullptr for one on its own.
    explicit TImeColor(TImeColors* colors = nullptr) : colors_(colors) {}

    platform::TColor icText() const { return text_; }
    void SeticText(platform::TColor text);
    platform::TColor icBackground() const { return background_; }
    void SeticBackground(platform::TColor background);
    platform::TFontStyles Style() const { return style_; }
    void SetStyle(platform::TFontStyles style);

    // The record as the control takes it: colours resolved to RGB now, one
    // effect bit for each style.
    COMPCOLOR ToCompColor() const;
    // The reverse, as the control reports a record: the colours as RGB
    // values, the style from the four effect bits alone. Notifies nobody.
    void FromCompColor(const COMPCOLOR& record);
    bool SameAs(const TImeColor& other) const;

protected:
    // Takes the three values, then the sets send all their colours.
    bool CopyStep(const platform::TPersistent& source) override;

private:
    void Changed();

    TImeColors* colors_;
    platform::TColor text_ = platform::clBlack;
    platform::TColor background_ = platform::clBlack;
    platform::TFontStyles style_ = 0;
};

// The four states' colours, in the order in which they travel to the
// control as elements 0 to 3.
class TImeColors : public platform::TPersistent {
    PLATFORM_CLASS(TImeColors, platform::TPersistent)
public:
    using TRecords = std::array<COMPCOLOR, 4>;

    // owner: the control the colours are sent to, or nullptr for sets on their own.
    explicit TImeColors(TCustomExtRichEdit* owner = nullptr) : owner_(owner) {}

    TImeColor* Untransfered() { return &untransfered_; }
    void SetUntransfered(const TImeColor* color) { Take(untransfered_, color); }
    TImeColor* WatchingTransfered() { return &watchingTransfered_; }
    void SetWatchingTransfered(const TImeColor* color) { Take(watchingTransfered_, color); }
    TImeColor* Transfered() { return &transfered_; }
    void SetTransfered(const TImeColor* color) { Take(transfered_, color); }
    TImeColor* WatchingUntransfered() { return &watchingUntransfered_; }
    void SetWatchingUntransfered(const TImeColor* color) { Take(watchingUntransfered_, color); }

    // The four records in element order.
    TRecords Records() const;
    // Each set takes its record back (the control's report), notifying nobody.
    void FromRecords(const TRecords& records);
    // Sends the four records to the owning control; without one, nothing.
    void SendImeColors();

protected:
    // Copies the four sets, each of which sends, then sends once more.
    bool CopyStep(const platform::TPersistent& source) override;

private:
    void Take(TImeColor& own, const TImeColor* color);
    std::array<TImeColor*, 4> Elements();
    std::array<const TImeColor*, 4> Elements() const;

    TCustomExtRichEdit* owner_;
    TImeColor untransfered_{this};
    TImeColor watchingTransfered_{this};
    TImeColor transfered_{this};
    TImeColor watchingUntransfered_{this};
};

}  // namespace components
