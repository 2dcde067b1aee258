#pragma once

#include "rules/HotTracking.h"
#include "windows/toolkit/Label.h"

// A label that behaves like a link. It shows the program's hand cursor, changes its font colour while the
// pointer is over it and from a press until the release (hot tracking, the shared rule of
// rules/HotTracking.h), reports a click when a left press on it is released over it, and can hand its
// caption to the shell to be opened at every press.
class TURLLabel : public Label, private linklabel::TrackedLabel {
public:
    static constexpr int HandCursorNumber = 32761;

    TURLLabel(std::u16string_view name, ControlHost &host, RECT bounds, std::u16string_view text, const Style &style);

    bool Executable = false;

    bool hotTrack() const override { return HotTrack; }
    void setHotTrack(bool on);
    Colour hotColor() const { return HotColor; }
    void setHotColor(Colour colour);
    Colour pushedColor() const { return PushedColor; }
    void setPushedColor(Colour colour);

    bool followsPointer() const override { return true; }
    void mouseEnter() override;
    void mouseLeave() override;
    void mouseDown(MouseButton button, POINT position) override;
    void mouseUp(MouseButton button, POINT position) override;
    std::optional<AccessibleFacts> accessibleFacts() const override;
    void doDefaultAction() override;

private:
    template <typename T> void changeSetting(T &setting, T value);
    // Hands the caption to the shell, where the label is Executable.
    void openIfExecutable() const;
    bool pointerIsOver() const override;
    void saveFontColour() override { savedColour = fontColour(); }
    void showFontColour(linklabel::Shade shade) override;
    void requestRepaint() override { invalidate(); }

    bool HotTrack = true;
    // The font colour from before the pointer came over the label; it comes back when the pointer goes.
    Colour savedColour = colours::Black;
    Colour HotColor = colours::Aqua;
    Colour PushedColor = colours::Red;
    linklabel::HotTracking tracking{*this};
};
