#pragma once

#include <QString>
#include <QStringList>

// The XDG base folders the program reads. A relative path in any of their variables is ignored, as the XDG
// Base Directory rules ask: it would name a different folder in every current directory.

// The folder a variable names when it holds an absolute path; empty otherwise.
QString xdgFolder(const char *variable);

// $XDG_DATA_HOME, or ~/.local/share.
QString xdgDataHome();

// The absolute folders of $XDG_DATA_DIRS, or /usr/local/share and /usr/share when it names none.
QStringList xdgDataDirs();
