#include "windows/platform/SoundPlayer.h"

#include "rules/SoundList.h"
#include "rules/WavCheck.h"
#include "windows/platform/FileStart.h"
#include "windows/platform/SystemLibrary.h"
#include "windows/platform/WideText.h"

#include <mmsystem.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {
// Windows gives its default sound for an alias it does not know, but not for a file that is missing or
// damaged (nor does Wine, which looks for it under a name nothing sets), so it is asked for by its alias.
constexpr wchar_t DefaultSound[] = L".Default";

std::function<void(std::u16string_view)> &soundHandler()
{
    static std::function<void(std::u16string_view)> handler;
    return handler;
}

// Windows' player is loaded at the first sound, from the system's own folder, not at start-up: a count
// sounds once, at its end, and many runs not at all.
BOOL playThroughWindows(const void *sound, DWORD flags)
{
    static const auto play = systemFunction<decltype(PlaySoundW)>(L"winmm.dll", "PlaySoundW");
    return play && play(static_cast<LPCWSTR>(sound), nullptr, flags);
}

bool isAlias(std::u16string_view name)
{
    return std::any_of(sounds::FixedSounds.begin(), sounds::FixedSounds.end(),
                       [&](const sounds::FixedSound &sound) { return sound.alias == name; });
}

std::optional<std::vector<std::uint8_t>> playableFile(std::u16string_view name)
{
    const auto file = readFileStart(name, wav::MaxFileBytes);
    return file ? wav::playableCopy(*file) : std::nullopt;
}

// Asks Windows for sounds and keeps the WAV file that plays from memory: Windows reads it while the sound
// plays, so it is freed only after the playback has been stopped, at the next sound or at the end.
class SoundPlayer {
public:
    ~SoundPlayer() { release(); }

    void play(std::u16string_view name)
    {
        if (name.empty() || isAlias(name)) {
            release();
            // An empty name goes as an empty text, never as no name at all, which would only stop the sound.
            ask(toWide(name).c_str(), SND_ASYNC);
            return;
        }
        std::optional<std::vector<std::uint8_t>> wav = playableFile(name);
        release();
        if (!wav) {
            ask(DefaultSound, SND_ALIAS | SND_ASYNC);
            return;
        }
        playing = std::move(*wav);
        ask(playing.data(), SND_MEMORY | SND_ASYNC);
    }

    void setSystem(SystemPlayback playback) { system = std::move(playback); }

private:
    void ask(const void *sound, DWORD flags)
    {
        if (system)
            system(sound, flags);
        else
            playThroughWindows(sound, flags);
    }

    void release()
    {
        if (playing.empty())
            return;
        ask(nullptr, 0);
        playing = {};
    }

    SystemPlayback system;
    std::vector<std::uint8_t> playing;
};

SoundPlayer &player()
{
    static SoundPlayer player;
    return player;
}
} // namespace

void playSound(std::u16string_view name)
{
    if (soundHandler()) {
        soundHandler()(name);
        return;
    }
    player().play(name);
}

void setSoundHandler(std::function<void(std::u16string_view)> handler) { soundHandler() = std::move(handler); }

void setSystemPlayback(SystemPlayback playback) { player().setSystem(std::move(playback)); }
