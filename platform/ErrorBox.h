#pragma once

#include <QString>
#include <exception>

// Modal stop box over the whole program, caption = application title, one OK.
void showErrorBox(const std::exception &error);

// Runs the body of an event handler. An error that leaves the body ends it where it happened and shows
// in the error box, and the program goes on: errors never travel through Qt's event dispatch, which
// does not support them.
template <typename Body> void runHandler(Body &&body)
{
    try {
        body();
    } catch (const std::exception &error) {
        showErrorBox(error);
    }
}
