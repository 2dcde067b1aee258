/*
 * Takes the program's folder from Qt, so the application object must exist first.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>

QString programFolder() { return QCoreApplication::applicationDirPath() + u'/'; }
