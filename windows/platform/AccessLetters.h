#pragma once

#include <windows.h>

// An access letter, the character after "&" in a push button's caption, presses its button as the dialog
// manager would, but leaves the focus where it is: the dialog manager moves it onto the button, where a
// dialog would find it again at its next opening. The letter counts in either case, with Alt, or alone
// where the focused control takes no typed characters. Says whether `message`, sent to the window `active`
// or one of its children, pressed a button of that window.
bool pressAccessLetter(HWND active, const MSG &message);
