#pragma once

// Start-up up to the message loop: the application window and title, the countdown window and then the
// hidden settings dialog, each with its create-handler run, and the application icon cleared. A failing
// create-handler is reported in the error box and start-up goes on.
void startUp();

// Creates frmMain, then frmSet.
void createForms();
// Destroys both windows and clears the globals.
void destroyForms();
