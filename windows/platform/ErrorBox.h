#pragma once

#include <exception>

// The error box: a stop box over the whole program with the error's message, a "." added by the rule of
// errorBoxText().
void showErrorBox(const std::exception &error);

// Runs the body of an event handler. An error that leaves the body ends it where it happened and shows in
// the error box, and the program goes on: exceptions never travel through the system's message dispatch,
// which cannot carry them.
template <typename Body> void runHandler(Body &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        showErrorBox(error);
    }
}
