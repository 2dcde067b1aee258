#include "windows/platform/IntervalTimer.h"

#include "rules/PlatformTexts.h"
#include "windows/platform/AppError.h"
#include "windows/platform/MonotonicClock.h"

#include <algorithm>

namespace {
constexpr UINT_PTR TimerId = 1;
// How far a timeout may fall behind its due moment before the system timer is set again: setting it is a
// round trip to the window server under Wine, not worth making each second for a few milliseconds.
constexpr int64_t Slack = 5;
constexpr wchar_t ClassName[] = L"OrvandelIntervalTimer";

ATOM registerClass(WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = ClassName;
    return RegisterClassExW(&windowClass);
}
} // namespace

IntervalTimer::~IntervalTimer()
{
    if (window)
        DestroyWindow(window);
}

// A message-only window receives the timeouts: it is never shown and never enumerated. It is made at the
// first start, not with the timer: a count may never be started, and each window costs start-up time.
HWND IntervalTimer::receiver()
{
    static const ATOM windowClass = registerClass(windowProc);
    if (!window) {
        window = CreateWindowExW(0, MAKEINTATOM(windowClass), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        if (window)
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    return window;
}

void IntervalTimer::setInterval(int milliseconds)
{
    if (milliseconds == currentInterval)
        return;
    currentInterval = milliseconds;
    if (window)
        KillTimer(window, TimerId);
    armedWait = 0;
    if (milliseconds == 0)
        return;
    due = monotonicMilliseconds() + milliseconds;
    if (!arm(milliseconds))
        throw AppError(std::u16string(platformTexts::NoTimer));
}

bool IntervalTimer::arm(int64_t wait)
{
    armedWait = std::max<int64_t>(wait, USER_TIMER_MINIMUM);
    // Without its window, SetTimer would make a timer of the thread's, whose timeouts never come here.
    HWND receiving = receiver();
    return receiving && SetTimer(receiving, TimerId, UINT(armedWait), nullptr) != 0;
}

void IntervalTimer::timeout()
{
    if (currentInterval == 0)
        return;
    const int64_t now = monotonicMilliseconds();
    // The system may end a wait a little early; the tick waits for its moment.
    if (now < due) {
        arm(due - now);
        return;
    }
    const int64_t late = now - due;
    while (due <= now)
        due += currentInterval;
    // Before the tick: the handler may run a modal loop, or stop the timer. Where the system has no timer
    // left now, the ticks end as they would had it none at the start; there is no handler to report to.
    if (late > Slack)
        arm(due - now);
    else if (armedWait != currentInterval)
        arm(currentInterval);
    if (onTick)
        onTick();
}

LRESULT CALLBACK IntervalTimer::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_TIMER && wParam == TimerId) {
        auto *timer = reinterpret_cast<IntervalTimer *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (timer)
            timer->timeout();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}
