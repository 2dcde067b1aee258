#pragma once

#include <QString>
#include <QStringList>

// Finds the files of the freedesktop sound theme ("bell" -> /usr/share/sounds/freedesktop/stereo/bell.oga)
// in the XDG data folders, the way freedesktop.org sound themes are looked up: stereo files first, and an
// id that is not there is tried again without its last "-part" ("dialog-question" -> "dialog").
class SoundTheme {
public:
    // Reads the theme's folders once; `dataFolders` are the XDG data folders, most important first.
    explicit SoundTheme(const QStringList &dataFolders);

    // The file for `id`, or an empty string when the theme has none (or has it disabled).
    QString find(const QString &id) const;

private:
    QString findExactly(const QString &id, bool *disabled) const;

    QStringList soundFolders;
};

// The XDG data folders of this session, most important first.
QStringList xdgDataFolders();
