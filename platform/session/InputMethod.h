#pragma once

#include "platform/session/EnvironmentOverride.h"

// Starts Qt without an input-method module. The program composes no text (its one field takes single keys,
// with input methods off), while a module such as ibus's connects to its daemon as the platform starts and
// waits there: a stopped or hung daemon would keep the window away for as long as it stays so. Made before
// the application object exists.
class InputMethodOff {
public:
    // Once the application object exists, which has chosen its module then: the user's setting goes back
    // into the environment for the programs the timer starts.
    void restore() const;

private:
    // "none" names no module, and Qt then falls back to none, not even to its compose module.
    EnvironmentOverride module{"QT_IM_MODULE", QByteArrayLiteral("none")};
    // Qt 6.7 and later read this list before QT_IM_MODULE.
    EnvironmentOverride modules{"QT_IM_MODULES", std::nullopt};
};
