#pragma once

#include <QList>
#include <QString>

// One sound that may be played: an XDG sound-theme id such as "bell", or a WAV file by absolute path.
struct SoundCandidate {
    enum class Kind { ThemeSound, File };
    Kind kind;
    QString name;

    bool operator==(const SoundCandidate &) const = default;
    // "event:<id>" or "file:<path>", for logs and tests.
    QString describe() const;
};

// The sounds to try for one request, best first: the first one that can be found, decoded and started
// is the one heard.
using SoundChain = QList<SoundCandidate>;
