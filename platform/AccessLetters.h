#pragma once

class QKeyEvent;
class QWidget;

// Presses the button of `window` whose caption marks the typed letter as its access letter ("&S"), as a
// dialog does for a plain letter when the focused control takes no typed text. Returns whether one was
// pressed.
bool pressButtonByAccessLetter(QWidget *window, const QKeyEvent *event);
