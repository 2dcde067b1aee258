#include "rules/HotTracking.h"

#include "rules/tests/Doctest.h"

#include <string>
#include <vector>

namespace {
// A label whose font colour is a name: "rest" is the link's own colour, "hot" and "pushed" the two
// settings. It records each colour it is asked to show and each repaint.
class FakeLabel : public linklabel::TrackedLabel {
public:
    linklabel::HotTracking tracking{*this};
    bool hotTracking = true;
    bool pointerOver = false;
    std::string fontColour = "rest";
    std::string savedColour = "black";
    int repaints = 0;

    bool hotTrack() const override { return hotTracking; }
    bool pointerIsOver() const override { return pointerOver; }
    void saveFontColour() override { savedColour = fontColour; }
    void showFontColour(linklabel::Shade shade) override
    {
        switch (shade) {
        case linklabel::Shade::Hot:
            fontColour = "hot";
            break;
        case linklabel::Shade::Pushed:
            fontColour = "pushed";
            break;
        case linklabel::Shade::Saved:
            fontColour = savedColour;
            break;
        }
    }
    void requestRepaint() override { ++repaints; }
};

// What the label hears, and where the pointer is then.
enum class Event { Enter, Leave, Press, ReleaseOver, ReleaseAway, PointerAway, PointerBack };

void perform(FakeLabel &label, Event event)
{
    switch (event) {
    case Event::Enter:
        label.pointerOver = true;
        label.tracking.pointerEntered();
        break;
    case Event::Leave:
        label.pointerOver = false;
        label.tracking.pointerLeft();
        break;
    case Event::Press:
        label.tracking.pressed();
        break;
    case Event::ReleaseOver:
        label.pointerOver = true;
        label.tracking.released();
        break;
    case Event::ReleaseAway:
        label.pointerOver = false;
        label.tracking.released();
        break;
    // The pointer moves without the label hearing of it yet, as during a modal dialog that a click opened.
    case Event::PointerAway:
        label.pointerOver = false;
        break;
    case Event::PointerBack:
        label.pointerOver = true;
        break;
    }
}

struct Step {
    Event event;
    const char *colour;
};
} // namespace

// Each step with the colour it leaves. A press is of any button; the label does not tell them apart.
TEST_CASE("colourFollowsHoverPressAndRelease")
{
    using enum Event;
    struct Case {
        const char *name;
        bool hotTrack;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"hover and leave", true, {{Enter, "hot"}, {Leave, "rest"}}},
        {"click", true, {{Enter, "hot"}, {Press, "pushed"}, {ReleaseOver, "hot"}, {Leave, "rest"}}},
        {"press, away, release away",
         true,
         {{Enter, "hot"}, {Press, "pushed"}, {Leave, "rest"}, {ReleaseAway, "rest"}}},
        {"press, away, release, back",
         true,
         {{Enter, "hot"}, {Press, "pushed"}, {Leave, "rest"}, {ReleaseAway, "rest"}, {Enter, "hot"}}},
        {"press, away, back, release",
         true,
         {{Enter, "hot"}, {Press, "pushed"}, {Leave, "rest"}, {Enter, "hot"}, {ReleaseOver, "hot"}, {Leave, "rest"}}},
        {"two clicks",
         true,
         {{Enter, "hot"}, {Press, "pushed"}, {ReleaseOver, "hot"}, {Press, "pushed"}, {ReleaseOver, "hot"}}},
        {"hot tracking off",
         false,
         {{Enter, "rest"}, {Press, "rest"}, {Leave, "rest"}, {Enter, "rest"}, {ReleaseOver, "rest"}, {Leave, "rest"}}},
        // The click's handler took the pointer away; the release puts the link's own colour back, and the
        // leave that comes late finds nothing to do.
        {"pointer taken away by the click",
         true,
         {{Enter, "hot"}, {Press, "pushed"}, {PointerAway, "pushed"}, {ReleaseAway, "rest"}, {Leave, "rest"}}},
        // Brought back meanwhile: the hot colour, and the enter that comes late must not save it as the
        // colour to come back to.
        {"pointer brought back during the click",
         true,
         {{Enter, "hot"},
          {Press, "pushed"},
          {Leave, "rest"},
          {PointerBack, "rest"},
          {ReleaseOver, "hot"},
          {Enter, "hot"},
          {Leave, "rest"}}},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        FakeLabel label;
        label.hotTracking = c.hotTrack;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            CAPTURE(i);
            perform(label, c.steps[i].event);
            CHECK_EQ(label.fontColour, std::string(c.steps[i].colour));
        }
    }
}

// Notices of what the label knows already change nothing: the enter that Qt holds back during a press
// comes after the release has dealt with it.
TEST_CASE("repeatedNoticesChangeNothing")
{
    FakeLabel label;
    perform(label, Event::Enter);
    label.fontColour = "changed meanwhile";
    perform(label, Event::Enter);
    CHECK_EQ(label.savedColour, std::string("rest"));
    CHECK_EQ(label.fontColour, std::string("changed meanwhile"));
    perform(label, Event::Leave);
    perform(label, Event::Leave);
    CHECK_EQ(label.fontColour, std::string("rest"));
}

// Entering saves the colour shown then, whatever set it.
TEST_CASE("enterSavesTheColourShownThen")
{
    FakeLabel label;
    label.fontColour = "green";
    perform(label, Event::Enter);
    perform(label, Event::Leave);
    CHECK_EQ(label.fontColour, std::string("green"));
}

// A release asks for a repaint with hot tracking on, whatever colour it leaves; without, none.
TEST_CASE("releaseRepaintsWithHotTrackingOnly")
{
    for (const bool hotTrack : {true, false}) {
        CAPTURE(hotTrack);
        FakeLabel label;
        label.hotTracking = hotTrack;
        perform(label, Event::Enter);
        perform(label, Event::Press);
        perform(label, Event::ReleaseOver);
        CHECK_EQ(label.repaints, hotTrack ? 1 : 0);
    }
}
