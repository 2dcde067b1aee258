#pragma once

#include <QByteArray>
#include <optional>

// An environment variable that the program sets, or unsets, for Qt's start alone: restore() gives the
// user's own value, or its absence, back, so that the programs the timer starts (a browser for a link) find
// the user's settings.
class EnvironmentOverride {
public:
    // Replaces the variable `name` with `value`; with no value, removes it.
    EnvironmentOverride(const char *name, const std::optional<QByteArray> &value);

    void restore() const;

private:
    const char *name;
    std::optional<QByteArray> userValue;
};
