#include "rules/SpinHold.h"
#include "rules/SpinSteps.h"

#include "rules/tests/Doctest.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace {
// An arrow button on time that passes only when a test says so. Its timeouts come as late as `lateness`
// says for the time asked for: a busy event loop delivers them late, a coarse timer up to 5 % early.
class ManualClockButton : public spin::HeldButton {
public:
    using Lateness = std::function<int64_t(int64_t asked)>;

    spin::Hold hold{*this};
    Lateness lateness = [](int64_t) { return int64_t(0); };
    int steps = 0;
    int holdsEnded = 0;
    // Whether the face looked pushed at each redraw.
    std::vector<bool> faces;
    // Runs at each step, as the field's handler would.
    std::function<void()> duringStep;

    // Fires the timeout when it falls due up to `milliseconds` from now, as often as it is started again.
    void advance(int64_t milliseconds)
    {
        const int64_t end = clock + milliseconds;
        while (due && *due <= end) {
            clock = *std::exchange(due, std::nullopt);
            hold.timeout();
        }
        clock = end;
    }
    bool timeoutPending() const { return due.has_value(); }

    int64_t now() const override { return clock; }
    void timeoutAt(int64_t at) override
    {
        const int64_t asked = std::max<int64_t>(0, at - clock);
        due = clock + asked + lateness(asked);
    }
    void stopTimeout() override { due.reset(); }
    void redraw() override { faces.push_back(hold.looksPushed()); }
    void stepOnce() override
    {
        ++steps;
        if (duringStep)
            duringStep();
    }
    void holdEnded() override { ++holdsEnded; }

private:
    int64_t clock = 5000;
    std::optional<int64_t> due;
};

const auto onTime = [](int64_t) { return int64_t(0); };
const auto early = [](int64_t asked) { return -asked / 20; };
const auto late = [](int64_t) { return int64_t(30); };
const auto veryLate = [](int64_t) { return int64_t(99); };
} // namespace

TEST_CASE("typing")
{
    struct Case {
        const char *name;
        char16_t character;
        char16_t decimalSeparator;
        bool accepted;
    };
    const Case cases[] = {
        {"digit 0", u'0', u'.', true},
        {"digit 9", u'9', u'.', true},
        {"plus", u'+', u'.', true},
        {"minus", u'-', u'.', true},
        {"point where it separates", u'.', u'.', true},
        {"point where a comma separates", u'.', u',', false},
        {"comma where it separates", u',', u',', true},
        {"backspace", u'\b', u'.', true},
        {"paste key (Ctrl+V)", u'\x16', u'.', true},
        {"Enter", u'\r', u'.', false},
        {"space", u' ', u'.', false},
        {"letter", u'a', u'.', false},
        {"full-width digit", u'５', u'.', false},
        {"delete character", u'\x7f', u'.', false},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CHECK_EQ(spin::acceptsTyped(c.character, c.decimalSeparator), c.accepted);
    }
}

TEST_CASE("steps")
{
    struct Case {
        const char *name;
        int32_t value;
        int delta;
        int32_t result;
    };
    const Case cases[] = {
        {"up", 60, 1, 61},
        {"down", 0, -1, -1},
        {"up past the highest wraps", INT32_MAX, 1, INT32_MIN},
        {"down past the lowest wraps", INT32_MIN, -1, INT32_MAX},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CHECK_EQ(spin::steppedBy(c.value, c.delta), c.result);
    }
}

// Steps fall due at 400, 500, 600 … ms after the press, whatever moments the timer really comes at.
TEST_CASE("repeatSchedule")
{
    struct Case {
        const char *name;
        std::vector<int64_t> wakeUps;
        std::vector<int> steps;
    };
    const Case cases[] = {
        {"on time", {400, 500, 600, 700}, {1, 1, 1, 1}},
        {"early makes none", {380, 400, 495, 500}, {0, 1, 0, 1}},
        {"late catches up", {430, 799, 1000}, {1, 3, 3}},
        {"held 1050 ms", {1050}, {7}},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        spin::RepeatSchedule schedule;
        const int64_t pressedAt = 5000;
        schedule.start(pressedAt);
        CHECK_EQ(schedule.nextDue(), pressedAt + 400);
        for (size_t i = 0; i < c.wakeUps.size(); ++i)
            CHECK_EQ(schedule.takeDue(pressedAt + c.wakeUps[i]), c.steps[i]);
        CHECK(schedule.nextDue() > pressedAt + c.wakeUps.back());
    }
}

// Repeats at 400 ms after the press and every 100 ms after that, and one step at the release: the count
// depends only on how long the button is held, not on how punctually the timeouts come.
TEST_CASE("heldButton")
{
    struct Case {
        const char *name;
        int heldFor;
        ManualClockButton::Lateness lateness;
        int steps;
    };
    const Case cases[] = {
        {"click", 0, onTime, 1},
        {"just before the first repeat", 399, onTime, 1},
        {"first repeat", 400, onTime, 2},
        {"just before the second", 499, onTime, 2},
        {"second repeat", 500, onTime, 3},
        {"1050 ms", 1050, onTime, 8},
        {"timeouts 5 % early", 1050, early, 8},
        {"early, just before the first repeat", 399, early, 1},
        {"timeouts 30 ms late", 1050, late, 8},
        {"timeouts 99 ms late", 1050, veryLate, 8},
        {"late, released at the due time", 1000, late, 8},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        ManualClockButton button;
        button.lateness = c.lateness;
        button.hold.press();
        button.advance(c.heldFor);
        button.hold.release(true);
        CHECK_EQ(button.steps, c.steps);
        CHECK_FALSE(button.hold.isHeld());
        CHECK_FALSE(button.timeoutPending());
    }
}

// Outside the button the steps pause while the repeat keeps its pace; a release outside steps not.
TEST_CASE("repeatPausesWhileThePointerIsOutside")
{
    ManualClockButton button;
    button.hold.press();
    button.advance(450);
    CHECK_EQ(button.steps, 1);
    button.hold.pointerMoved(false);
    button.advance(300);
    CHECK_EQ(button.steps, 1);
    button.hold.pointerMoved(true);
    button.advance(100);
    CHECK_EQ(button.steps, 2);
    button.hold.pointerMoved(false);
    button.hold.release(false);
    button.advance(1000);
    CHECK_EQ(button.steps, 2);
}

// The face looks pushed while held with the pointer over it, and is redrawn only when that changes.
TEST_CASE("faceFollowsThePointerDuringTheHold")
{
    ManualClockButton button;
    button.hold.press();
    button.hold.pointerMoved(true);
    button.hold.pointerMoved(false);
    button.hold.pointerMoved(false);
    button.hold.pointerMoved(true);
    button.hold.release(true);
    CHECK_EQ(button.faces, std::vector<bool>{true, false, true, false});
    CHECK_EQ(button.holdsEnded, 1);
}

// Another window takes the mouse (a message box, a menu): the hold ends without a step, the repeat stops,
// and the release that may still come does nothing.
TEST_CASE("lostCaptureEndsTheHoldWithoutAStep")
{
    struct Case {
        const char *name;
        int heldFor;
        int steps;
    };
    const Case cases[] = {{"before the first repeat", 200, 0}, {"after two repeats", 550, 2}};
    for (const Case &c : cases) {
        CAPTURE(c.name);
        ManualClockButton button;
        button.hold.press();
        button.advance(c.heldFor);
        button.hold.captureLost();
        CHECK_FALSE(button.hold.isHeld());
        CHECK_FALSE(button.hold.looksPushed());
        CHECK_FALSE(button.timeoutPending());
        CHECK_EQ(button.holdsEnded, 1);
        button.advance(1000);
        button.hold.release(true);
        CHECK_EQ(button.steps, c.steps);
        CHECK_EQ(button.holdsEnded, 1);
    }
}

// A step whose handler takes the mouse away ends the hold, and the repeat is not started again.
TEST_CASE("aStepThatEndsTheHoldStopsTheRepeat")
{
    ManualClockButton button;
    button.duringStep = [&button] { button.hold.captureLost(); };
    button.hold.press();
    button.advance(400);
    CHECK_EQ(button.steps, 1);
    CHECK_FALSE(button.hold.isHeld());
    CHECK_FALSE(button.timeoutPending());
    button.advance(1000);
    CHECK_EQ(button.steps, 1);
}

// Moves and releases without a press, and a capture lost when nothing is held, change nothing.
TEST_CASE("withoutAPressNothingHappens")
{
    ManualClockButton button;
    button.hold.pointerMoved(false);
    button.hold.captureLost();
    button.hold.release(true);
    CHECK_EQ(button.steps, 0);
    CHECK_EQ(button.holdsEnded, 0);
    CHECK(button.faces.empty());
    CHECK_FALSE(button.timeoutPending());
}
