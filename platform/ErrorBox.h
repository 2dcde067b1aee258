#pragma once

#include <QString>
#include <exception>

// The text the error box shows: the message with a "." added unless it is empty or already ends in
// "." or in one of the characters from the space up to "-".
QString errorBoxText(const QString &message);

// Modal stop box over the whole program, caption = application title, one OK.
void showErrorBox(const std::exception &error);
