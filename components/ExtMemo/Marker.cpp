/*
 * Stores a marker's switch and colour and reports a real change to the memo by two routes,
 * OptionsChanged for the switch and MarkerColorChanged for the colour.
 */
#include "Marker.h"

#include "ChangeProperty.h"
#include "ExtMemo.h"
#include "Publisher.h"

using namespace platform;

namespace components {

const TClassInfo& TMarker::StaticClass()
{
    return DefineClass<TMarker>([](TPublisher<TMarker>& p) {
        p.Boolean("Enabled", &TMarker::Enabled, &TMarker::SetEnabled).Default(false)
            .Color("Color", &TMarker::Color, &TMarker::SetColor, ColorIdents()).Default(clSilver);
    });
}

void TMarker::SetEnabled(bool enabled)
{
    // ChangeProperty must stay the left operand: it stores the value, which a marker without a
    // memo needs too.
    if (ChangeProperty(enabled_, enabled) && memo_ != nullptr)
        memo_->OptionsChanged();
}

void TMarker::SetColor(TColor color)
{
    if (ChangeProperty(color_, color) && memo_ != nullptr)
        memo_->MarkerColorChanged();
}

bool TMarker::CopyStep(const TPersistent& source)
{
    const auto* marker = dynamic_cast<const TMarker*>(&source);
    if (marker == nullptr)
        return TPersistent::CopyStep(source);
    // Written past the setters, so neither memo call is made.
    enabled_ = marker->enabled_;
    color_ = marker->color_;
    return true;
}

}  // namespace components
