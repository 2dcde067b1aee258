#include "windows/platform/IntervalTimer.h"

#include "rules/PlatformTexts.h"
#include "windows/platform/AppError.h"
#include "windows/platform/MonotonicClock.h"

#include <algorithm>

namespace {
constexpr UINT_PTR TimerId = 1;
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

IntervalTimer::IntervalTimer()
{
    static const ATOM windowClass = registerClass(windowProc);
    // A message-only window receives the timeouts: it is never shown and never enumerated.
    window = CreateWindowExW(0, MAKEINTATOM(windowClass), L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

IntervalTimer::~IntervalTimer() { DestroyWindow(window); }

void IntervalTimer::setInterval(int milliseconds)
{
    if (milliseconds == currentInterval)
        return;
    currentInterval = milliseconds;
    KillTimer(window, TimerId);
    if (milliseconds == 0)
        return;
    const int64_t now = monotonicMilliseconds();
    due = now + milliseconds;
    if (!armFor(now))
        throw AppError(std::u16string(platformTexts::NoTimer));
}

bool IntervalTimer::armFor(int64_t now)
{
    const UINT wait = UINT(std::max<int64_t>(due - now, USER_TIMER_MINIMUM));
    return SetTimer(window, TimerId, wait, nullptr) != 0;
}

void IntervalTimer::timeout()
{
    if (currentInterval == 0)
        return;
    const int64_t now = monotonicMilliseconds();
    // The system may end a wait a little early; the tick waits for its moment.
    if (now < due) {
        armFor(now);
        return;
    }
    while (due <= now)
        due += currentInterval;
    // Set before the tick: the handler may run a modal loop, or stop the timer. Where the system has no timer
    // left now, the ticks end as they would had it none at the start; there is no handler to report to.
    armFor(now);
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
