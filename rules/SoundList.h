#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The settings dialog's sound list: fourteen system sounds by their event aliases, then the WAV files of the
// program's folder, then the user's own; and the sound name each entry stores.
namespace sounds {

struct FixedSound {
    std::u16string_view text;
    std::u16string_view alias;
};

// Tied to the list by position alone: the list is never sorted and nothing goes before position 14.
inline constexpr std::array<FixedSound, 14> FixedSounds = {{
    {u"Windowsの起動", u"SystemStart"},
    {u"Windowsの終了", u"SystemExit"},
    {u"プログラムエラー", u"AppGPFault"},
    {u"警告音", u"SystemExclamation"},
    {u"情報", u"SystemAsterisk"},
    {u"問い合わせ", u"SystemQuestion"},
    {u"一般の警告音", u".Default"},
    {u"元に戻す(拡大)", u"RestoreUp"},
    {u"元に戻す(縮小)", u"RestoreDown"},
    {u"最小化", u"Minimize"},
    {u"最大化", u"Maximize"},
    {u"メニューコマンド", u"MenuCommand"},
    {u"メニューポップアップ", u"MenuPopup"},
    {u"新着メールの通知", u"MailBeep"},
}};

// The sound the countdown window starts with.
inline constexpr std::u16string_view StartSound = u"SystemStart";
// The file list's mask.
inline constexpr std::u16string_view WavMask = u"*.wav";

// One WAV file offered as an alarm: the name the list shows after "*", and the sound name that plays it.
struct WavSound {
    std::u16string name;
    std::u16string soundName;

    bool operator==(const WavSound &) const = default;
};

// The program folder's files first, played by bare name from the current directory, which is that folder;
// then the user folder's, by full path (`userFolder` ends in its separator). A name in both is listed once,
// in the program folder's place, and plays the user's file. Each list comes sorted already.
std::vector<WavSound> mergeWavSounds(const std::vector<std::u16string> &programFolderNames,
                                     std::u16string_view userFolder,
                                     const std::vector<std::u16string> &userFolderNames);

// The text of a WAV entry: "*" followed by the file name.
std::u16string entryText(const WavSound &sound);

// The sound name that selecting `position` stores: the alias of a fixed entry, a WAV entry's sound name;
// nothing for no selection (-1) or a position past the end.
std::optional<std::u16string> soundNameAt(int position, const std::vector<WavSound> &wavSounds);

} // namespace sounds
