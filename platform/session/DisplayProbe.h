#pragma once

#include <QString>
#include <chrono>

// How long a display server may take to answer before the program gives up on it. A server that has
// been stopped, or a socket that takes connections and never answers, would otherwise hold up the start
// without a word.
inline constexpr std::chrono::milliseconds DisplayAnswerWait{2000};

// Why the X server named by DISPLAY will not take the program's windows (it cannot be reached, refuses
// the connection, or does not answer within DisplayAnswerWait), or an empty string when it takes them.
// Asked the way Qt's X11 platform asks, through libxcb, but in a child process: libxcb writes a refusal's
// reason to stderr itself, and waits for an answer for ever.
QString x11Problem();

// The same for the Wayland compositor listening on `socket`: it must answer a round trip within
// DisplayAnswerWait.
QString waylandProblem(const QString &socket);
