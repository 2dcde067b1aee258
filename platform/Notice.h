#pragma once

#include <QMessageBox>
#include <QString>

// A modal box over the whole program, centred on the screen, caption = application title, one OK
// that answers both Enter and Esc. Returns when it is dismissed.
void showMessageBox(QMessageBox::Icon icon, const QString &text);

// A plain notice without icon.
void showNotice(const QString &text);
