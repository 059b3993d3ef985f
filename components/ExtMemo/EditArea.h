// The memo's text area: its margins (TEditMargin) and its line length in
// half-width columns, from which the memo computes its formatting rectangle,
// and the height of its character cell. Every change of a published value
// has the memo compute its formatting rectangle again.
#pragma once

#include "Persistent.h"

namespace components {

class TExtMemo;
class TEditArea;

// In pixels from the edges of the client area: Left from the left edge, Top
// from the top, Bottom from the bottom. A setter ignores a value outside its
// range (Left below 10, Top or Bottom below 0).
class TEditMargin : public platform::TPersistent {
    PLATFORM_CLASS(TEditMargin, platform::TPersistent)
public:
    // area: the area this margin belongs to, or nullptr for one on its own.
    explicit TEditMargin(TEditArea* area = nullptr) : area_(area) {}

    int Left() const { return left_; }
    void SetLeft(int left);
    int Top() const { return top_; }
    void SetTop(int top);
    int Bottom() const { return bottom_; }
    void SetBottom(int bottom);

    // The margins that the control's window has: stored as they are, out of
    // range or not, without computing the formatting rectangle.
    void TakeFromWindow(int left, int top, int bottom);

protected:
    // Takes the three values as they are, then the rectangle is computed.
    bool CopyStep(const platform::TPersistent& source) override;

private:
    void Change(int& field, int value, int minimum);
    void Changed();

    TEditArea* area_;
    int left_ = 0;
    int top_ = 0;
    int bottom_ = 0;
};

class TEditArea : public platform::TPersistent {
    PLATFORM_CLASS(TEditArea, platform::TPersistent)
public:
    // memo: the memo whose text area this is, or nullptr for an area on its own.
    explicit TEditArea(TExtMemo* memo = nullptr) : memo_(memo) {}
    TEditArea(const TEditArea&) = delete;
    TEditArea& operator=(const TEditArea&) = delete;

    TEditMargin* Margin() { return &margin_; }
    const TEditMargin* Margin() const { return &margin_; }
    void SetMargin(const TEditMargin* margin) { margin_.CopyFrom(margin); }
    // In half-width columns; a negative value is ignored.
    int LineLength() const { return lineLength_; }
    void SetLineLength(int lineLength);
    // The height in pixels of the memo's character cell, which the memo
    // sets: a full-width character is taken to be as wide, a half-width one
    // half as wide. Setting it computes nothing.
    int CellHeight() const { return cellHeight_; }
    void SetCellHeight(int cellHeight) { cellHeight_ = cellHeight; }

    // A value changed: the memo computes its formatting rectangle again.
    void Changed();

protected:
    // Copies the margin (which computes the rectangle), the line length and
    // the cell height as they are, then computes the rectangle once more.
    bool CopyStep(const platform::TPersistent& source) override;

private:
    TExtMemo* memo_;
    TEditMargin margin_{this};
    int lineLength_ = 80;
    int cellHeight_ = 0;
};

}  // namespace components
