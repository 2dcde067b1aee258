#include "forms/Unit_Set.h"

#include "forms/Unit_Main.h"
#include "platform/AccessLetters.h"
#include "platform/ErrorBox.h"
#include "platform/FormMetrics.h"
#include "platform/FramePlacement.h"
#include "platform/ProgramFolder.h"
#include "sound/SoundPlayer.h"

#include <array>

TfrmSet *frmSet = nullptr;

namespace {
// The aliases of the fixed entries of the sound list, by position; the texts come with the form.
constexpr std::array<const char16_t *, 14> FixedSoundAliases = {
    u"SystemStart",    u"SystemExit",  u"AppGPFault", u"SystemExclamation", u"SystemAsterisk",
    u"SystemQuestion", u".Default",    u"RestoreUp",  u"RestoreDown",       u"Minimize",
    u"Maximize",       u"MenuCommand", u"MenuPopup",  u"MailBeep",
};
const QString WavEntryMark = QStringLiteral("*");
} // namespace

TfrmSet::TfrmSet(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    applyFormMetrics(this);
    placeWhenFirstShown(this, property("designedFrame").toRect(), client->minimumSize());
    new AccessLetters(this);
}

void TfrmSet::FormCreate()
{
    runHandler([this] {
        flv.setDirectory(programFolder());
        const QString userFolder = userSoundFolder();
        FileList userFiles(QStringLiteral("*.wav"));
        userFiles.readDirectory(userFolder);
        wavSounds = mergeWavSounds(flv.items(), userFolder, userFiles.items());
        QStringList entries;
        entries.reserve(wavSounds.size());
        for (const WavSound &sound : std::as_const(wavSounds))
            entries.append(WavEntryMark + sound.name);
        // One insertion for the whole folder, not one model change per file.
        cmbSound->addItems(entries);
    });
}

void TfrmSet::btnOKClick()
{
    runHandler([this] { frmMain->SecondsLeft = se->Value(); });
}

void TfrmSet::cmbSoundChange()
{
    runHandler([this] {
        const int position = cmbSound->currentIndex();
        if (position < 0)
            return;
        if (position < int(FixedSoundAliases.size()))
            frmMain->SoundName = QString::fromUtf16(FixedSoundAliases[position]);
        else
            frmMain->SoundName = wavSounds[position - FixedSoundAliases.size()].soundName;
    });
}

void TfrmSet::btnPlayClick()
{
    runHandler([] { playSound(frmMain->SoundName); });
}

void TfrmSet::reject() { done(2); }
