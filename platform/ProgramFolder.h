#pragma once

#include <QString>

// The folder that holds the program file, ending in a separator.
QString programFolder();
