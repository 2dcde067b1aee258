#pragma once

// How a link label's font colour follows the pointer, the same in both programs: the hot colour while the
// pointer is over the label, the pushed colour from a press of any button until the release, and the
// colour shown before the pointer came back when it goes. At a release the label looks where the pointer
// is then, not where it was released: the click's handler may have run a while, a modal dialog among
// others, and an enter or leave that comes after it then finds the label in the state it already shows,
// so that the hot colour can never be saved as the colour to come back to.
namespace linklabel {

enum class Shade { Hot, Pushed, Saved };

// What hot tracking asks of the label, each program with its own toolkit.
class TrackedLabel {
public:
    virtual ~TrackedLabel() = default;

    virtual bool hotTrack() const = 0;
    // Whether the pointer is over the label now.
    virtual bool pointerIsOver() const = 0;
    // The font colour shown now becomes the one to come back to.
    virtual void saveFontColour() = 0;
    virtual void showFontColour(Shade shade) = 0;
    virtual void requestRepaint() = 0;
};

class HotTracking {
public:
    explicit HotTracking(TrackedLabel &label) : label(label) {}

    // The pointer came over the label or left it; a notice of what is known already changes nothing.
    void pointerEntered() { setPointerOver(true); }
    void pointerLeft() { setPointerOver(false); }
    // A press of any button on the label, and its release.
    void pressed();
    void released();

private:
    void setPointerOver(bool over);

    TrackedLabel &label;
    bool pointerOver = false;
};

} // namespace linklabel
