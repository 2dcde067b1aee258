#include "windows/platform/SoundPlayer.h"

#include "windows/platform/WideText.h"

#include <mmsystem.h>

namespace {
std::function<void(std::u16string_view)> &soundHandler()
{
    static std::function<void(std::u16string_view)> handler;
    return handler;
}
} // namespace

void playSound(std::u16string_view name)
{
    if (soundHandler()) {
        soundHandler()(name);
        return;
    }
    // An empty name goes as an empty text, never as no name at all, which would stop the sound playing.
    const std::wstring wide = toWide(name);
    PlaySoundW(wide.c_str(), nullptr, SND_ASYNC);
}

void setSoundHandler(std::function<void(std::u16string_view)> handler) { soundHandler() = std::move(handler); }
