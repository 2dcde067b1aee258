#pragma once

#include <QByteArray>
#include <vector>

// The command line for the application object, with the windowing platform the program chose
// (chooseDisplay) put in front, so that a platform given on the command line after it still wins. Passed
// as an argument rather than through the environment, so that programs started from the timer (a browser
// for a link) still choose for themselves.
class PlatformArguments {
public:
    // An empty `platform` leaves the choice to Qt.
    PlatformArguments(int argc, char **argv, const QByteArray &platform);
    PlatformArguments(const PlatformArguments &) = delete;
    PlatformArguments &operator=(const PlatformArguments &) = delete;

    // As Qt wants them: a count it may change, and a null-terminated list it may reorder.
    int &count() { return argumentCount; }
    char **values() { return arguments.data(); }

private:
    QByteArray platformOption = QByteArrayLiteral("-platform");
    QByteArray platform;
    std::vector<char *> arguments;
    int argumentCount = 0;
};
