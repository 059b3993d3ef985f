// The lines of a rich edit control: a line is the text between two line ends
// of the control (a paragraph), however the control wraps it on the screen.
// The lines are found by reading the text from its start, so reading the
// first lines of a long text is quick.
#pragma once

#include "Strings.h"

#include <optional>
#include <vector>

namespace platform {

class TRichEdit;

class TRichEditStrings : public TStrings {
    PLATFORM_CLASS(TRichEditStrings, TStrings)
public:
    explicit TRichEditStrings(TRichEdit& edit) : edit_(edit) {}

    int Count() const override;
    std::wstring Get(int index) const override;
    void Insert(int index, const std::wstring& text) override;
    void Delete(int index) override;
    void Clear() override { SetText({}); }
    void Assign(const std::vector<std::wstring>& lines) override;
    std::wstring Text() const override;
    void SetText(std::wstring_view text) override;

private:
    // Where a line starts and ends (before its line end), in positions.
    struct TLineSpan {
        int start;
        int end;
        bool ended;  // a line end follows
    };
    // The positions of the first line ends, up to limit of them.
    std::vector<int> LineEnds(int limit) const;
    std::optional<TLineSpan> FindLine(int index) const;

    TRichEdit& edit_;
};

}  // namespace platform
