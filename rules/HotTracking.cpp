#include "rules/HotTracking.h"

namespace linklabel {

void HotTracking::pressed()
{
    if (label.hotTrack())
        label.showFontColour(Shade::Pushed);
}

void HotTracking::released()
{
    pointerOver = label.pointerIsOver();
    if (!label.hotTrack())
        return;
    label.showFontColour(pointerOver ? Shade::Hot : Shade::Saved);
    label.requestRepaint();
}

void HotTracking::setPointerOver(bool over)
{
    if (over == pointerOver)
        return;
    pointerOver = over;
    if (!label.hotTrack())
        return;
    if (over) {
        label.saveFontColour();
        label.showFontColour(Shade::Hot);
    } else {
        label.showFontColour(Shade::Saved);
    }
}

} // namespace linklabel
