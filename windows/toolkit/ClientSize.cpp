#include "windows/toolkit/ClientSize.h"

SIZE clientSize(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

void setClientSize(HWND window, SIZE size)
{
    const SIZE client = clientSize(window);
    if (client.cx == size.cx && client.cy == size.cy)
        return;
    RECT outer;
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + size.cx - client.cx,
                 outer.bottom - outer.top + size.cy - client.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}
