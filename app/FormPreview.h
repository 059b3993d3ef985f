// The form preview: a window of its own beside the main window that shows
// the editor's text as the picture of the window it describes, drawn again
// shortly after the text stops changing. A text that does not convert shows
// the converter's message instead; a click on a control puts the editor's
// caret on the line that opens that control's object.
#pragma once

#include "Bitmap.h"
#include "ExtMemo/ExtMemo.h"
#include "Form.h"
#include "formconv/FormObject.h"
#include "formpicture/FormLayout.h"
#include "rtl/CodePage.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TFormPreview : public platform::TForm {
    PLATFORM_CLASS(TFormPreview, platform::TForm)
public:
    // textIsUtf8 tells whether the editor's text is UTF-8 (converted as a
    // text of the newer designers) or text of the ANSI code page.
    TFormPreview(platform::TCustomForm& mainForm, components::TExtMemo& editor, std::function<bool()> textIsUtf8);

    // Shows the window in front with the picture of the text as it is now.
    void Open();
    // Draws the text as it is now.
    void RefreshPicture();
    // The editor's owner calls it on every change of the text: while the
    // window is shown, the picture is drawn again once the text has not
    // changed for a moment.
    void EditorTextChanged();

    // What the window shows: the layout of the picture, or a message
    // instead (the converter's, with its line, when the text does not
    // convert).
    const formpicture::TFormLayout* Layout() const { return layout_ ? &*layout_ : nullptr; }
    const std::wstring& Message() const { return message_; }
    // Where the form's client area's top-left lies in the window's client area.
    POINT PictureOrigin() const;

    // How long the text stays unchanged before the picture is drawn again.
    static constexpr UINT refreshDelay = 300;

protected:
    void CreateParams(TCreateParams& params) override;
    void PaintWindow(HDC dc) override;
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;
    void WndProc(platform::TMessage& message) override;

private:
    // The first place of a window the settings give none: beside the main
    // window, as large as the picture.
    void PlaceBesideMainForm();
    // The editor's text as the bytes a save would convert.
    std::string TextBytes(const std::wstring& text) const;
    // The tree, the layout and the object lines of the text, or the
    // converter's message.
    void LayOut(const std::wstring& text);
    void Draw();
    // The picture and the margin around it, which the scroll bars scroll.
    SIZE ContentSize() const;
    void UpdateScrollBars();
    // Where a request of a scroll bar (SB_LINEUP, ...) goes.
    int ScrollTarget(int bar, int request) const;
    void ScrollTo(int bar, int position);
    void GoToObject(const formconv::TFormObject& object);

    platform::TCustomForm& mainForm_;
    components::TExtMemo& editor_;
    std::function<bool()> textIsUtf8_;
    // The code page of the editor's text, which the layout reads strings in
    // for as long as it lives.
    const rtl::CodePage codePage_;
    // The tree the layout points into.
    std::unique_ptr<formconv::TFormObject> tree_;
    std::optional<formpicture::TFormLayout> layout_;
    // The lines that open the tree's objects, in the tree's order.
    std::vector<int> objectLines_;
    std::wstring message_;
    platform::TBitmap picture_;
    // How far the picture is scrolled.
    POINT scroll_{0, 0};
};
