// The "Go to line" dialog: a modal box that asks for a line number between 1
// and the text's number of lines, offering the caret's line.
#pragma once

#include <windows.h>

class TGoToLineDialog {
public:
    TGoToLineDialog(int line, int lineCount) : line_(line), lineCount_(lineCount) {}

    // Runs the dialog over owner; true when the user confirmed a number,
    // which Line then holds. A number past the last line means the last one;
    // an empty field or 0 is refused with a beep and the dialog stays.
    bool Execute(HWND owner);
    int Line() const { return line_; }
    int LineCount() const { return lineCount_; }

    // The controls' identifiers, for whoever fills the dialog in.
    static constexpr int lineField = 100;
    static constexpr int rangeLabel = 101;

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
    void Init(HWND dialog) const;
    void Confirm(HWND dialog);

    int line_;
    int lineCount_;
};
