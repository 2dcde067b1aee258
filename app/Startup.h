#pragma once

#include "platform/QtText.h"
#include "rules/Texts.h"

inline const QString ApplicationTitle = toQString(texts::ApplicationTitle);

// Start-up up to the message loop: names the application, creates the countdown window and then the
// hidden settings dialog, and clears the application icon. A failing create-handler is reported in the
// error box and start-up goes on.
void startUp();

// Creates frmMain, then frmSet, each with its create-handler run.
void createForms();
// Destroys both windows and clears the globals.
void destroyForms();
