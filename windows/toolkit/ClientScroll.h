#pragma once

#include <windows.h>

#include <functional>
#include <optional>

// Scroll bars for a window whose objects reach `extent` from the top-left corner of its client area: a bar
// shows whenever the client area is narrower or lower than that, and scrolls the objects.
class ClientScroll {
public:
    ClientScroll(HWND window, SIZE extent);

    // The result of a message that the scroll bars answer themselves; nothing for the others.
    std::optional<LRESULT> handle(UINT message, WPARAM wParam, LPARAM lParam);

    // Called after the child windows have moved by (dx, dy), for objects without a window of their own.
    std::function<void(int dx, int dy)> onScrolled;

    // Which bars a client area of `size`, bars included, needs for `extent`, given the bars' thickness.
    struct Bars {
        bool horizontal;
        bool vertical;
        bool operator==(const Bars &) const = default;
    };
    static Bars barsFor(SIZE size, SIZE extent, SIZE barThickness);

private:
    void update();
    void scrollBy(int bar, int code);
    void scrollTo(POINT position);

    HWND window;
    SIZE extent;
    POINT offset = {0, 0};
    bool updating = false;
};
