#pragma once

class QWidget;

// Moves a window so that its outer frame stands in the middle of the primary screen, by whole pixels and
// never above or left of the screen's corner.
void centreOnPrimaryScreen(QWidget *window);

// Centres a window when it is first shown, and once more when the window manager's frame turns out
// to be of another size than the one assumed then.
void centreWhenFirstShown(QWidget *window);
