#include "TestSupport.h"
#include "rules/Texts.h"
#include "windows/app/Startup.h"
#include "windows/forms/Unit_Main.h"
#include "windows/forms/Unit_Set.h"
#include "windows/platform/SoundPlayer.h"
#include "windows/platform/WavCheck.h"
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
using Bytes = std::vector<std::uint8_t>;

// ---- WAV files as the tests make them -------------------------------------------------------------------

void add16(Bytes &out, std::uint32_t value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}
void add32(Bytes &out, std::uint32_t value)
{
    add16(out, value & 0xFFFF);
    add16(out, value >> 16);
}
void addText(Bytes &out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

struct Format {
    std::uint16_t tag;
    std::uint16_t channels;
    std::uint32_t rate;
    std::uint32_t byteRate;
    std::uint16_t blockSize;
    std::uint16_t bits;
    Bytes extension;
};

// The 18 bytes of a format chunk and the extension, whose size it states.
Bytes formatBody(const Format &format)
{
    Bytes body;
    add16(body, format.tag);
    add16(body, format.channels);
    add32(body, format.rate);
    add32(body, format.byteRate);
    add16(body, format.blockSize);
    add16(body, format.bits);
    add16(body, std::uint32_t(format.extension.size()));
    body.insert(body.end(), format.extension.begin(), format.extension.end());
    return body;
}

// A chunk with its even-offset padding; `claimed` replaces its true size in the header.
Bytes chunk(std::string_view id, const Bytes &body, std::optional<std::uint32_t> claimed = std::nullopt)
{
    Bytes out;
    addText(out, id);
    add32(out, claimed.value_or(std::uint32_t(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2)
        out.push_back(0);
    return out;
}

Bytes riff(const std::vector<Bytes> &chunks, std::string_view form = "WAVE")
{
    Bytes out;
    addText(out, "RIFF");
    std::size_t size = 4;
    for (const Bytes &part : chunks)
        size += part.size();
    add32(out, std::uint32_t(size));
    addText(out, form);
    for (const Bytes &part : chunks)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

Bytes guidTail() { return {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}; }

Format pcm(std::uint16_t channels, std::uint16_t bits, std::uint32_t rate = 22050)
{
    const std::uint16_t block = std::uint16_t(channels * bits / 8);
    return {1, channels, rate, rate * block, block, bits, {}};
}
Format ieeeFloat(std::uint16_t bits) { return {3, 1, 44100, 44100u * bits / 8, std::uint16_t(bits / 8), bits, {}}; }
Format companded(std::uint16_t tag) { return {tag, 1, 8000, 8000, 1, 8, {}}; }
Format extensible(std::uint16_t subFormat)
{
    Bytes extension;
    add16(extension, 24);
    add32(extension, 3);
    add16(extension, subFormat);
    const Bytes tail = guidTail();
    extension.insert(extension.end(), tail.begin(), tail.end());
    return {0xFFFE, 2, 48000, 48000 * 8, 8, 32, extension};
}
Format imaAdpcm(std::uint16_t channels)
{
    const std::uint16_t block = std::uint16_t(256 * channels);
    const std::uint16_t samples = std::uint16_t((block - 4 * channels) * 2 / channels + 1);
    Bytes extension;
    add16(extension, samples);
    return {0x11, channels, 22050, 22050u * block / samples, block, 4, extension};
}
Format msAdpcm(std::uint16_t channels)
{
    const std::uint16_t block = std::uint16_t(256 * channels);
    const std::uint16_t samples = std::uint16_t((block - 7 * channels) * 2 / channels + 2);
    Bytes extension;
    add16(extension, samples);
    add16(extension, 7);
    for (const auto &[first, second] : std::vector<std::pair<int, int>>{
             {256, 0}, {512, -256}, {0, 0}, {192, 64}, {240, 0}, {460, -208}, {392, -232}}) {
        add16(extension, std::uint16_t(first));
        add16(extension, std::uint16_t(second));
    }
    return {0x02, channels, 22050, 22050u * block / samples, block, 4, extension};
}
Format mpeg3()
{
    Bytes extension;
    add16(extension, 1);    // MPEG
    add32(extension, 2);    // no padding
    add16(extension, 417);  // bytes a frame
    add16(extension, 1);    // frames a block
    add16(extension, 1393); // codec delay
    return {0x55, 2, 44100, 16000, 1, 0, extension};
}

// `blocks` whole blocks of the format: bytes counting up, with a predictor the codec knows where a
// Microsoft ADPCM block names one.
Bytes samples(const Format &format, int blocks)
{
    Bytes data(std::size_t(format.blockSize) * blocks);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = std::uint8_t(i * 7 + 3);
    if (format.tag == 0x02)
        for (std::size_t block = 0; block < data.size(); block += format.blockSize)
            for (std::size_t channel = 0; channel < format.channels; ++channel)
                data[block + channel] = std::uint8_t((block / format.blockSize + channel) % 7);
    return data;
}

// The file as the system is to get it: the format and the data's whole blocks, nothing else.
Bytes minimalFile(const Format &format, const Bytes &data)
{
    const bool plain = format.tag == 1 || format.tag == 3 || format.tag == 6 || format.tag == 7;
    Format written = format;
    if (plain)
        written.extension.clear();
    return riff({chunk("fmt ", formatBody(written)), chunk("data", data)});
}

Bytes wavFile(const Format &format, int blocks = 4) { return minimalFile(format, samples(format, blocks)); }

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

// ---- Damaged files --------------------------------------------------------------------------------------

struct Damaged {
    const char *name;
    Bytes file;
};

Format with(Format format, const std::function<void(Format &)> &change)
{
    change(format);
    return format;
}

// Where `change` makes an otherwise good file of `format` damaged.
Bytes damaged(const Format &format, const std::function<void(Format &)> &change)
{
    return minimalFile(with(format, change), samples(format, 4));
}

Bytes setExtension16(Bytes extension, std::size_t at, std::uint16_t value)
{
    extension[at] = std::uint8_t(value);
    extension[at + 1] = std::uint8_t(value >> 8);
    return extension;
}

std::vector<Damaged> damagedFiles()
{
    const Format stereo16 = pcm(2, 16);
    const Bytes data = samples(stereo16, 4);
    const Bytes format = formatBody(stereo16);
    Bytes badPredictor = samples(msAdpcm(1), 4);
    badPredictor[2 * msAdpcm(1).blockSize] = 7;
    Bytes cutFormat = riff({chunk("fmt ", format, 0xFFFFFFF0)});
    cutFormat.insert(cutFormat.end(), data.begin(), data.end());
    return {
        {"empty", {}},
        {"three bytes", {'R', 'I', 'F'}},
        {"no RIFF",
         [&] {
             Bytes file = wavFile(stereo16);
             file[3] = 'X';
             return file;
         }()},
        {"no WAVE", riff({chunk("fmt ", format), chunk("data", data)}, "AVI ")},
        {"no format chunk", riff({chunk("data", data)})},
        {"no data chunk", riff({chunk("fmt ", format)})},
        {"format chunk of 14 bytes",
         riff({chunk("fmt ", Bytes(format.begin(), format.begin() + 14)), chunk("data", data)})},
        {"format chunk claiming 0xFFFFFFF0 bytes", cutFormat},
        {"extension beyond its chunk", riff({chunk("fmt ", setExtension16(formatBody(imaAdpcm(1)), 16, 60)),
                                             chunk("data", samples(imaAdpcm(1), 2))})},
        {"unknown format", damaged(stereo16, [](Format &f) { f.tag = 0x1234; })},
        {"PCM block size 0", damaged(stereo16, [](Format &f) { f.blockSize = 0; })},
        {"PCM block size off", damaged(stereo16, [](Format &f) { f.blockSize = 6; })},
        {"PCM byte rate 0", damaged(stereo16, [](Format &f) { f.byteRate = 0; })},
        {"PCM 12 bits", damaged(stereo16, [](Format &f) { f.bits = 12; })},
        {"channels 0", damaged(stereo16, [](Format &f) { f.channels = 0; })},
        {"9 channels", minimalFile(pcm(9, 16), samples(pcm(9, 16), 2))},
        {"sample rate 0", damaged(stereo16, [](Format &f) { f.rate = 0, f.byteRate = 0; })},
        {"sample rate 0xFFFFFFFF", damaged(stereo16, [](Format &f) { f.rate = 0xFFFFFFFF; })},
        {"sample rate 200 kHz", minimalFile(pcm(1, 16, 200000), samples(pcm(1, 16, 200000), 2))},
        {"data shorter than a block", riff({chunk("fmt ", format), chunk("data", {1, 2, 3})})},
        {"extensible, unknown sub-format", damaged(extensible(1), [](Format &f) { f.extension[6] = 0x55; })},
        {"extensible, 33 valid bits", damaged(extensible(1), [](Format &f) { f.extension[0] = 33; })},
        {"IMA ADPCM block size 0", damaged(imaAdpcm(1), [](Format &f) { f.blockSize = 0; })},
        {"IMA ADPCM samples per block off",
         damaged(imaAdpcm(2), [](Format &f) { f.extension = setExtension16(f.extension, 0, 600); })},
        {"IMA ADPCM 3 channels", damaged(imaAdpcm(2), [](Format &f) { f.channels = 3; })},
        {"MS ADPCM samples per block 0",
         damaged(msAdpcm(1), [](Format &f) { f.extension = setExtension16(f.extension, 0, 0); })},
        {"MS ADPCM 6 coefficients",
         damaged(msAdpcm(1), [](Format &f) { f.extension = setExtension16(f.extension, 2, 6); })},
        {"MS ADPCM byte rate 0", damaged(msAdpcm(2), [](Format &f) { f.byteRate = 0; })},
        {"MS ADPCM predictor 7", minimalFile(msAdpcm(1), badPredictor)},
        {"MP3 block size 0", damaged(mpeg3(), [](Format &f) { f.blockSize = 0; })},
        {"MP3 byte rate 0", damaged(mpeg3(), [](Format &f) { f.byteRate = 0; })},
        {"MP3 frame size 0", damaged(mpeg3(), [](Format &f) { f.extension = setExtension16(f.extension, 6, 0); })},
        {"MP3 at 7 kHz", damaged(mpeg3(), [](Format &f) { f.rate = 7000; })},
    };
}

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

// A good file of each known format goes to the system from memory, as its format and its whole blocks only:
// a chunk before the format, a wrong RIFF size, extra format bytes and a cut-off last block stay behind.
TEST_CASE("aGoodFileOfEachFormatPlaysFromMemoryAsChecked")
{
    const std::vector<std::pair<const char *, Format>> formats = {
        {"PCM 8 bits mono", pcm(1, 8)},
        {"PCM 16 bits stereo", pcm(2, 16)},
        {"PCM 24 bits stereo", pcm(2, 24)},
        {"PCM 32 bits, 8 channels", pcm(8, 32)},
        {"PCM 16 bits at 1 kHz", pcm(1, 16, 1000)},
        {"PCM 16 bits at 192 kHz", pcm(2, 16, 192000)},
        {"float 32 bits", ieeeFloat(32)},
        {"float 64 bits", ieeeFloat(64)},
        {"A-law", companded(6)},
        {"µ-law", companded(7)},
        {"extensible PCM", extensible(1)},
        {"extensible float", extensible(3)},
        {"IMA ADPCM mono", imaAdpcm(1)},
        {"IMA ADPCM stereo", imaAdpcm(2)},
        {"MS ADPCM mono", msAdpcm(1)},
        {"MS ADPCM stereo", msAdpcm(2)},
        {"MPEG layer 3", mpeg3()},
    };
    WrittenFiles files(programFolder());
    SystemRecorder system;
    std::vector<std::string> wrong;
    for (const auto &[name, format] : formats) {
        const Bytes data = samples(format, 3);
        Bytes body = formatBody(format);
        body.insert(body.end(), {0xEE, 0xEE, 0xEE}); // bytes past the extension
        Bytes cutData = data;
        cutData.insert(cutData.end(), data.begin(), data.begin() + format.blockSize - 1);
        Bytes file = riff({chunk("LIST", {'I', 'N', 'F', 'O', 'x'}), chunk("fmt ", body), chunk("data", cutData)});
        file[4] = 0x10; // a RIFF size that is wrong
        playSound(files.write(utf16(name) + u".wav", file));
        const std::vector<Request> asked = system.take();
        if (asked.empty() || asked.back() != memoryRequest(minimalFile(format, data)))
            wrong.push_back(name);
    }
    CHECK_EQ(wrong, std::vector<std::string>{});
}

// A data chunk that claims more than the file holds plays what there is; one that holds less than a block
// gives the default sound (see the damaged files).
TEST_CASE("aDataChunkCutShortPlaysAsFarAsItGoes")
{
    const Format format = pcm(2, 16);
    const Bytes data = samples(format, 5);
    Bytes file = riff({chunk("fmt ", formatBody(format)), chunk("data", data, 0xFFFFFFFF)});
    WrittenFiles files(programFolder());
    SystemRecorder system;
    playSound(files.write(u"endless.wav", file));
    CHECK_EQ(system.take(), std::vector<Request>{memoryRequest(minimalFile(format, data))});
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
