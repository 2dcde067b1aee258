#include "forms/Unit_Set.h"

#include "forms/Unit_Main.h"
#include "platform/AccessLetters.h"
#include "platform/ErrorBox.h"
#include "platform/FormMetrics.h"
#include "platform/FramePlacement.h"
#include "platform/ProgramFolder.h"
#include "platform/QtText.h"
#include "rules/SoundList.h"
#include "rules/Texts.h"
#include "sound/SoundPlayer.h"

#include <QDir>
#include <QSignalBlocker>

TfrmSet *frmSet = nullptr;

namespace {
std::vector<std::u16string> toU16Strings(const QStringList &names)
{
    std::vector<std::u16string> list;
    list.reserve(size_t(names.size()));
    for (const QString &name : names)
        list.push_back(toU16String(name));
    return list;
}
} // namespace

TfrmSet::TfrmSet(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    showFormTexts();
    applyFormMetrics(this);
    placeWhenFirstShown(this, property("designedFrame").toRect(), client->minimumSize());
    new AccessLetters(this);
}

void TfrmSet::FormCreate()
{
    runHandler([this] {
        flv.setDirectory(programFolder());
        const QString userFolder = userSoundFolder();
        FileList userFiles(toQString(sounds::WavMask));
        userFiles.readDirectory(userFolder);
        wavSounds = sounds::mergeWavSounds(toU16Strings(flv.items()), toView(QDir(userFolder).absolutePath() + u'/'),
                                           toU16Strings(userFiles.items()));
        QStringList entries;
        entries.reserve(qsizetype(wavSounds.size()));
        for (const sounds::WavSound &sound : std::as_const(wavSounds))
            entries.append(toQString(sounds::entryText(sound)));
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
        if (const auto soundName = sounds::soundNameAt(cmbSound->currentIndex(), wavSounds))
            frmMain->SoundName = toQString(*soundName);
    });
}

void TfrmSet::btnPlayClick()
{
    runHandler([] { playSound(frmMain->SoundName); });
}

void TfrmSet::reject() { done(2); }

void TfrmSet::showFormTexts()
{
    setWindowTitle(toQString(texts::SetCaption));
    lbl->setText(toQString(texts::lbl));
    se->setText(toQString(texts::se));
    btnOK->setText(toQString(texts::btnOK));
    btnCancel->setText(toQString(texts::btnCancel));
    // Filling is no choice of the user's: no change handler runs, and no entry is selected.
    const QSignalBlocker quiet(cmbSound);
    for (const sounds::FixedSound &sound : sounds::FixedSounds)
        cmbSound->addItem(toQString(sound.text));
    cmbSound->setCurrentIndex(-1);
    btnPlay->setText(toQString(texts::btnPlay));
}
