#include "rules/SoundList.h"

#include "rules/Join.h"

#include <algorithm>

namespace sounds {

std::vector<WavSound> mergeWavSounds(const std::vector<std::u16string> &programFolderNames,
                                     std::u16string_view userFolder,
                                     const std::vector<std::u16string> &userFolderNames)
{
    std::vector<WavSound> list;
    list.reserve(programFolderNames.size() + userFolderNames.size());
    for (const std::u16string &name : programFolderNames)
        list.push_back({name, name});
    const auto programEnd = list.size();
    for (const std::u16string &name : userFolderNames) {
        std::u16string path(userFolder);
        path += name;
        const auto listed = std::find_if(list.begin(), list.begin() + programEnd,
                                         [&](const WavSound &sound) { return sound.name == name; });
        if (listed != list.begin() + programEnd)
            listed->soundName = std::move(path);
        else
            list.push_back({name, std::move(path)});
    }
    return list;
}

std::u16string entryText(const WavSound &sound) { return joined({u"*", sound.name}); }

std::optional<std::u16string> soundNameAt(int position, const std::vector<WavSound> &wavSounds)
{
    if (position < 0)
        return std::nullopt;
    const auto index = size_t(position);
    if (index < FixedSounds.size())
        return std::u16string(FixedSounds[index].alias);
    if (index - FixedSounds.size() < wavSounds.size())
        return wavSounds[index - FixedSounds.size()].soundName;
    return std::nullopt;
}

} // namespace sounds
