#pragma once

#include <QStringView>

// Whether a file name matches a mask pattern: "*" stands for any run of characters, "?" for any one
// character, everything else for itself, letter case ignored.
bool matchesWildcard(QStringView name, QStringView pattern);
