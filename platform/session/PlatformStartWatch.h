#pragma once

#include <QtGlobal>

// Watches over the application object's construction, where Qt starts its windowing platform. Where no
// platform starts (QT_QPA_PLATFORM names a plugin that is not installed, or a plugin fails), Qt would
// print several lines and abort with a core dump; under the watch the program says why in one line on
// stderr, with Qt's reasons, and exits with code 1 instead. Qt's other messages meanwhile are held back
// and passed on when the watch ends, so a start that succeeds says what it always said.
class PlatformStartWatch {
public:
    PlatformStartWatch();
    ~PlatformStartWatch();
    PlatformStartWatch(const PlatformStartWatch &) = delete;
    PlatformStartWatch &operator=(const PlatformStartWatch &) = delete;

private:
    QtMessageHandler previous;
};
