/*
 * Turns a WM_PAINT from the parent into a call of Paint, with a canvas already set to the
 * control's font and colour.
 */
#include "GraphicControl.h"

#include "Publisher.h"

namespace platform {

const TClassInfo& TGraphicControl::StaticClass() { return DefineClass<TGraphicControl>(); }

TGraphicControl::TGraphicControl(TComponent* owner) : TControl(owner) {}

void TGraphicControl::Paint(TCanvas&) {}

void TGraphicControl::WndProc(TMessage& message)
{
    switch (message.Msg) {
    case WM_PAINT: {
        // The parent hands its DC in WParam.
        TCanvas canvas(reinterpret_cast<HDC>(message.WParam));
        canvas.Font().CopyFrom(Font());
        canvas.Brush().SetColor(Color());
        canvas_ = &canvas;
        // Clears canvas_ even if Paint throws, so that Canvas() does not go on pointing at a local
        // object that is gone.
        struct Reset {
            TCanvas*& canvas;
            ~Reset() { canvas = nullptr; }
        } reset{canvas_};
        Paint(canvas);
        return;
    }
    default:
        TControl::WndProc(message);
        return;
    }
}

}  // namespace platform
