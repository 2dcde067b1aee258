#pragma once

#include <QString>

// What actually makes a sound. Each call returns at once; playing goes on in the background.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;

    // Cuts off the program's sound that is still playing, if any.
    virtual void cancel() = 0;
    // An XDG sound-theme id such as "bell"; false when the theme or the sound service cannot play it.
    virtual bool playEvent(const QString &eventId) = 0;
    // A sound file by path; false when it cannot be opened, decoded or played.
    virtual bool playFile(const QString &path) = 0;
};
