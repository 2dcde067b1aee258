#include "rules/CountdownSteps.h"

#include "rules/tests/Doctest.h"

#include <climits>
#include <string>
#include <vector>

namespace {
using Shown = std::vector<std::u16string>;

std::u16string number(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Records what the steps ask of the window, in order, and answers for the timer as a window would.
class RecordingDisplay : public countdown::Display {
public:
    Shown shown;
    int timerInterval = 0;

    int interval() const override { return timerInterval; }
    void setInterval(int milliseconds) override
    {
        timerInterval = milliseconds;
        shown.push_back(u"interval " + number(milliseconds));
    }
    void showTitle(std::u16string_view title) override { record(u"title ", title); }
    void showHeadline(std::u16string_view headline) override { record(u"headline ", headline); }
    void showSendCaption(std::u16string_view caption) override { record(u"caption ", caption); }
    void playChosenSound() override { shown.push_back(u"sound"); }
    void showNotice(std::u16string_view text) override { record(u"notice ", text); }

private:
    void record(std::u16string what, std::u16string_view text) { shown.push_back(what.append(text)); }
};

std::u16string headlineFor(const std::u16string &name)
{
    return u"headline 問題が発生したため、" + name + u".exe を終了します。ご不便をおかけして申し訳ありません。";
}
} // namespace

TEST_CASE("tickWhileCounting")
{
    RecordingDisplay display;
    display.timerInterval = 1000;
    int32_t secondsLeft = 60;
    countdown::tick(display, secondsLeft);
    CHECK_EQ(secondsLeft, 59);
    CHECK_EQ(display.shown, Shown{u"title 59.exe", headlineFor(u"59")});
}

// The expiry in its order: the timer stops, the title, the count to zero, the headline, the sound, and the
// notice last, so that the sound plays while it is open.
TEST_CASE("expiringTick")
{
    struct Case {
        const char *name;
        int32_t before;
        std::u16string lastCount;
    };
    const Case cases[] = {
        {"from one", 1, u"0"},
        {"set below zero while running", -5, u"-6"},
        {"lowest", INT32_MIN, u"-2147483648"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        RecordingDisplay display;
        display.timerInterval = 1000;
        int32_t secondsLeft = c.before;
        countdown::tick(display, secondsLeft);
        CHECK_EQ(secondsLeft, 0);
        const Shown expected = {
            u"title " + c.lastCount + u".exe",
            headlineFor(c.lastCount),
            u"interval 0",
            u"title 時間です.exe",
            headlineFor(u"時間です"),
            u"sound",
            u"notice 時間です。",
        };
        CHECK_EQ(display.shown, expected);
    }
}

TEST_CASE("tickAfterStopDoesNothing")
{
    RecordingDisplay display;
    int32_t secondsLeft = 42;
    countdown::tick(display, secondsLeft);
    CHECK_EQ(secondsLeft, 42);
    CHECK(display.shown.empty());
}

TEST_CASE("pressSend")
{
    struct Case {
        const char *name;
        int interval;
        int32_t secondsLeft;
        Shown expected;
    };
    const Case cases[] = {
        {"start", 0, 60, {u"interval 1000", u"caption エラー報告を送信せぬ(&S)"}},
        {"stop",
         1000,
         42,
         {u"caption エラー報告を送信する(&S)", u"interval 0", u"notice タイマーを途中で止めました。"}},
        {"no time", 0, 0, {u"notice 時間が設定されていません"}},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        RecordingDisplay display;
        display.timerInterval = c.interval;
        countdown::pressSend(display, c.secondsLeft);
        CHECK_EQ(display.shown, c.expected);
    }
}

TEST_CASE("showCount")
{
    RecordingDisplay display;
    countdown::showCount(display, -5);
    CHECK_EQ(display.shown, Shown{u"title -5.exe", headlineFor(u"-5")});
}
