#include "rules/Countdown.h"

#include "rules/tests/Doctest.h"

#include <climits>
#include <cstdint>
#include <string>

TEST_CASE("tick")
{
    struct Case {
        const char *name;
        int32_t before;
        int32_t after;
        bool expired;
    };
    const Case cases[] = {
        {"counting", 60, 59, false},
        {"last second", 1, 0, true},
        {"set to zero while running", 0, -1, true},
        {"negative", -5, -6, true},
        {"highest", INT32_MAX, INT32_MAX - 1, false},
        {"lowest stays", INT32_MIN, INT32_MIN, true},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CHECK_EQ(countdown::afterTick(c.before), c.after);
        CHECK_EQ(countdown::hasExpired(c.after), c.expired);
    }
}

TEST_CASE("sendAction")
{
    using countdown::SendAction;
    struct Case {
        const char *name;
        bool running;
        int32_t secondsLeft;
        SendAction action;
    };
    const Case cases[] = {
        {"running stops", true, 42, SendAction::Stop},
        {"running at zero stops", true, 0, SendAction::Stop},
        {"stopped with time starts", false, 1, SendAction::Start},
        {"stopped at zero refuses", false, 0, SendAction::RefuseNoTime},
        {"stopped below zero refuses", false, -5, SendAction::RefuseNoTime},
    };
    for (const Case &c : cases) {
        CAPTURE(c.name);
        CHECK_EQ(int(countdown::sendAction(c.running, c.secondsLeft)), int(c.action));
    }
}

TEST_CASE("texts")
{
    struct Case {
        int32_t secondsLeft;
        std::u16string title;
        std::u16string headline;
    };
    const Case cases[] = {
        {59, u"59.exe", u"問題が発生したため、59.exe を終了します。ご不便をおかけして申し訳ありません。"},
        {0, u"0.exe", u"問題が発生したため、0.exe を終了します。ご不便をおかけして申し訳ありません。"},
        {-5, u"-5.exe", u"問題が発生したため、-5.exe を終了します。ご不便をおかけして申し訳ありません。"},
    };
    for (const Case &c : cases) {
        CAPTURE(c.secondsLeft);
        const std::u16string name = countdown::countName(c.secondsLeft);
        CHECK_EQ(countdown::windowTitle(name), c.title);
        CHECK_EQ(countdown::headline(name), c.headline);
    }
}

TEST_CASE("expiryTexts")
{
    CHECK_EQ(countdown::windowTitle(u"時間です"), std::u16string(u"時間です.exe"));
    CHECK_EQ(countdown::headline(u"時間です"),
             std::u16string(u"問題が発生したため、時間です.exe を終了します。ご不便をおかけして申し訳ありません。"));
}
