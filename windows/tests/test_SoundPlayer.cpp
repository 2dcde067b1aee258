#include "TestSupport.h"
#include "rules/Texts.h"
#include "rules/tests/WavFiles.h"
#include "windows/app/Startup.h"
#include "windows/forms/Unit_Main.h"
#include "windows/forms/Unit_Set.h"
#include "windows/platform/SoundPlayer.h"
#include "windows/platform/WavSounds.h"
#include "windows/platform/WideText.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {
using namespace wavfiles;

// ---- Files of the tests ---------------------------------------------------------------------------------

void writeFile(const std::wstring &path, const Bytes &bytes)
{
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(file != INVALID_HANDLE_VALUE);
    DWORD written = 0;
    CHECK(WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr));
    CloseHandle(file);
}

// Files written into a folder for one test and removed after it.
class WrittenFiles {
public:
    explicit WrittenFiles(std::wstring folder) : folder(std::move(folder))
    {
        std::filesystem::create_directories(this->folder);
    }
    ~WrittenFiles()
    {
        for (const std::wstring &name : names)
            DeleteFileW((folder + name).c_str());
    }
    WrittenFiles(const WrittenFiles &) = delete;
    WrittenFiles &operator=(const WrittenFiles &) = delete;

    // Writes the file and gives its full path.
    std::u16string write(std::u16string_view name, const Bytes &bytes)
    {
        names.push_back(toWide(name));
        writeFile(folder + names.back(), bytes);
        return fromWide(folder + names.back());
    }

private:
    std::wstring folder;
    std::vector<std::wstring> names;
};

// ---- What is asked of the system ------------------------------------------------------------------------

// One PlaySoundW call: a stop (no sound), a name (an alias or the empty text), or a WAV file in memory.
struct Request {
    enum Kind { Stop, Name, Memory } kind;
    std::u16string name;
    Bytes wav;
    DWORD flags;

    bool operator==(const Request &) const = default;
};

// How a request shows in a failure.
std::string describe(const Request &request)
{
    const std::string flags = " flags " + std::to_string(request.flags);
    switch (request.kind) {
    case Request::Stop:
        return "stop" + flags;
    case Request::Name:
        return "name " + std::string(doctest::toString(request.name).c_str()) + flags;
    default:
        return "memory of " + std::to_string(request.wav.size()) + " bytes" + flags;
    }
}

Request stopRequest() { return {Request::Stop, {}, {}, 0}; }
Request nameRequest(std::u16string_view name, DWORD flags = SND_ASYNC)
{
    return {Request::Name, std::u16string(name), {}, flags};
}
Request defaultSound() { return nameRequest(u".Default", SND_ALIAS | SND_ASYNC); }
Request memoryRequest(const Bytes &wav) { return {Request::Memory, {}, wav, SND_MEMORY | SND_ASYNC}; }

// Writes down every PlaySoundW call while it lives, copying a WAV file in memory by the size its header
// states, as the system reads it.
class SystemRecorder {
public:
    SystemRecorder()
    {
        setSystemPlayback([this](const void *sound, DWORD flags) {
            if (!sound)
                requests.push_back({Request::Stop, {}, {}, flags});
            else if (flags & SND_MEMORY) {
                const auto *bytes = static_cast<const std::uint8_t *>(sound);
                const std::uint32_t size = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::uint32_t(bytes[7]) << 24;
                requests.push_back({Request::Memory, {}, Bytes(bytes, bytes + 8 + size), flags});
            } else
                requests.push_back({Request::Name, fromWide(static_cast<const wchar_t *>(sound)), {}, flags});
        });
    }
    ~SystemRecorder()
    {
        // The memory of the last sound is let go, as at the end of the program.
        playSound(u"");
        setSystemPlayback({});
    }
    SystemRecorder(const SystemRecorder &) = delete;
    SystemRecorder &operator=(const SystemRecorder &) = delete;

    // The requests since the last look.
    std::vector<Request> take() { return std::exchange(requests, {}); }

private:
    std::vector<Request> requests;
};

std::u16string utf16(const char *text) { return std::u16string(text, text + std::char_traits<char>::length(text)); }

// The countdown window and the settings dialog, made from the test program's folder as the program makes
// them (the dialog lists that folder's WAV files), and taken down after.
class Program {
public:
    Program()
    {
        SetCurrentDirectoryW(programFolder().c_str());
        startApplication();
        createForms();
        frmMain->show();
    }
    ~Program() { destroyForms(); }
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    // Counts down the last second; the notices shown.
    std::vector<std::u16string> expire()
    {
        frmMain->SecondsLeft = 1;
        frmMain->Timer.setInterval(1000);
        BoxAnswerer answerer;
        frmMain->TimerTimer();
        return answerer.texts();
    }
};

const std::vector<std::u16string> TimeIsUp = {std::u16string(texts::ExpiredNotice)};
} // namespace

namespace doctest {
template <> struct StringMaker<Request> {
    static String convert(const Request &request) { return describe(request).c_str(); }
};
} // namespace doctest

// Every damaged file asks for the default sound, never for itself, by bare name from the current directory
// and by full path alike.
TEST_CASE("aDamagedFileGivesTheDefaultSound")
{
    WrittenFiles files(programFolder());
    SetCurrentDirectoryW(programFolder().c_str());
    SystemRecorder system;
    std::vector<std::string> wrong;
    for (const Damaged &file : damagedFiles()) {
        const std::u16string name = utf16(file.name) + u".wav";
        const std::u16string path = files.write(name, file.file);
        for (const std::u16string &asked : {name, path}) {
            playSound(asked);
            if (system.take() != std::vector<Request>{defaultSound()})
                wrong.push_back(file.name);
        }
    }
    CHECK_EQ(wrong, std::vector<std::string>{});
}

// Each shape of the table both programs are held to goes to the system from memory as the WAV rule rebuilt
// it, or gives the default sound where the rule refuses it.
TEST_CASE("eachShapePlaysFromMemoryAsTheRuleRebuiltIt")
{
    WrittenFiles files(programFolder());
    SystemRecorder system;
    std::vector<std::string> wrong;
    for (const Shape &shape : shapes()) {
        playSound(files.write(utf16(shape.name.c_str()) + u".wav", shape.file));
        const std::vector<Request> asked = system.take();
        const Request expected = shape.rebuilt ? memoryRequest(*shape.rebuilt) : defaultSound();
        if (asked.empty() || asked.back() != expected)
            wrong.push_back(shape.name);
    }
    CHECK_EQ(wrong, std::vector<std::string>{});
}

// Names outside any code page play their own file: the file is read through the wide-character functions.
TEST_CASE("namesOutsideTheCodePagePlayTheirOwnFile")
{
    WrittenFiles files(programFolder());
    SetCurrentDirectoryW(programFolder().c_str());
    SystemRecorder system;
    int tone = 0;
    for (const char16_t *name : {u"🔔ベル.wav", u"알람.wav", u"ü€✓.wav", u"cafe\u0301.wav"}) {
        const Bytes wav = wavFile(pcm(1, 16, 8000 + 1000 * ++tone));
        files.write(name, wav);
        playSound(name);
        const std::vector<Request> asked = system.take();
        CHECK((!asked.empty() && asked.back() == memoryRequest(wav)));
    }
}

// A file that has gone, a name Windows forbids and a folder give the default sound; a path longer than 260
// characters is read in its extended form and plays.
TEST_CASE("unreadableNamesGiveTheDefaultSoundALongPathPlays")
{
    WrittenFiles files(programFolder());
    SetCurrentDirectoryW(programFolder().c_str());
    SystemRecorder system;
    const std::u16string gone = files.write(u"gone.wav", wavFile(pcm(1, 16)));
    DeleteFileW(toWide(gone).c_str());
    std::filesystem::create_directories(programFolder() + L"folder.wav");
    for (const char16_t *name : {u"gone.wav", u"what?.wav", u"a<b>.wav", u"folder.wav"}) {
        playSound(name);
        CHECK_EQ(system.take(), std::vector<Request>{defaultSound()});
    }
    std::filesystem::remove(programFolder() + L"folder.wav");

    // Folders in folders, past 260 characters, made and removed through the extended form.
    std::vector<std::wstring> folders;
    std::wstring deep = programFolder();
    while (deep.size() < 300) {
        deep += L"a-long-folder-name-for-sounds\\";
        folders.push_back(L"\\\\?\\" + deep);
        CreateDirectoryW(folders.back().c_str(), nullptr);
    }
    const Bytes wav = wavFile(pcm(1, 16));
    writeFile(folders.back() + L"long.wav", wav);
    playSound(fromWide(deep) + u"long.wav");
    CHECK_EQ(system.take(), std::vector<Request>{memoryRequest(wav)});
    CHECK(DeleteFileW((folders.back() + L"long.wav").c_str()));
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        CHECK(RemoveDirectoryW(folder->c_str()));
}

// The WAV file in memory stays until the system has been told to stop, and only then goes; aliases and the
// empty name go to the system as they are.
TEST_CASE("theSoundInMemoryIsStoppedBeforeItGoesAliasesGoAsTheyAre")
{
    WrittenFiles files(programFolder());
    SystemRecorder system;
    const Bytes first = wavFile(pcm(1, 8));
    const Bytes second = wavFile(pcm(2, 16));
    const std::u16string firstPath = files.write(u"first.wav", first);
    const std::u16string secondPath = files.write(u"second.wav", second);
    playSound(u"SystemStart");
    playSound(u"MailBeep");
    playSound(firstPath);
    playSound(secondPath);
    playSound(u".Default");
    playSound(u"");
    playSound(firstPath);
    playSound(u"missing.wav");
    CHECK_EQ(system.take(),
             (std::vector<Request>{nameRequest(u"SystemStart"), nameRequest(u"MailBeep"), memoryRequest(first),
                                   stopRequest(), memoryRequest(second), stopRequest(), nameRequest(u".Default"),
                                   nameRequest(u""), memoryRequest(first), stopRequest(), defaultSound()}));
}

// Through the windows, with the system's own playback: each damaged file listed in the program's folder, and
// a listed file deleted since, previewed and then sounded at zero. The program lives on, the notice shows,
// and the default sound was what was asked.
TEST_CASE("previewAndAlarmOfDamagedOrGoneFilesKeepTheProgramGoing")
{
    WrittenFiles files(programFolder());
    std::vector<std::u16string> names;
    for (const Damaged &file : damagedFiles()) {
        names.push_back(utf16(file.name) + u".wav");
        files.write(names.back(), file.file);
    }
    names.push_back(u"deleted after listing.wav");
    files.write(names.back(), wavFile(pcm(1, 16)));
    Program program;
    DeleteFileW((programFolder() + toWide(names.back())).c_str());
    const std::vector<std::u16string> entries = frmSet->cmbSound->items();
    for (const bool recorded : {true, false}) {
        std::optional<SystemRecorder> system;
        if (recorded)
            system.emplace();
        for (const std::u16string &name : names) {
            CHECK(std::find(entries.begin(), entries.end(), u"*" + name) != entries.end());
            frmMain->SoundName = name;
            frmSet->btnPlayClick();
            CHECK_EQ(program.expire(), TimeIsUp);
            if (system)
                CHECK_EQ(system->take(), (std::vector<Request>{defaultSound(), defaultSound()}));
            // Stopping waits for the system's playback to be done with what it was given.
            PlaySoundW(nullptr, nullptr, 0);
            CHECK(IsWindow(frmMain->handle()));
        }
    }
}
