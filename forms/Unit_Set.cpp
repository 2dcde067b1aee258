#include "forms/Unit_Set.h"

#include "forms/Unit_Main.h"
#include "platform/AccessLetters.h"
#include "platform/ErrorBox.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "platform/QtText.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/FormMetrics.h"
#include "rules/SoundList.h"
#include "rules/AccessibleTexts.h"
#include "rules/Texts.h"
#include "rules/forms/Unit_Set_Form.h"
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
    makeClientArea();
    buildForm(
        this, forms::setForm(),
        [](const forms::FormRow &row, QWidget *parent) -> QWidget * {
            if (row.name == u"se")
                return new TSpinEdit(parent);
            if (row.name == u"cmbSound")
                return new DropDownList(parent);
            if (row.name == u"btnPlay")
                return new PlayButton(parent);
            return nullptr;
        },
        client);
    lbl = formObject<QLabel>(this, u"lbl");
    se = formObject<TSpinEdit>(this, u"se");
    btnOK = formObject<QPushButton>(this, u"btnOK");
    btnCancel = formObject<QPushButton>(this, u"btnCancel");
    cmbSound = formObject<DropDownList>(this, u"cmbSound");
    btnPlay = formObject<PlayButton>(this, u"btnPlay");

    cmbSound->setMaxVisibleItems(forms::SoundRowsShown);
    cmbSound->setItemHeight(forms::SoundItemHeight);
    fillFixedSounds();
    nameForScreenReaders();
    applyFormMetrics(this);
    frameAndPlace(this, forms::setForm(), client->minimumSize());
    new AccessLetters(this);
    connect(btnOK, &QPushButton::clicked, this, &TfrmSet::btnOKClick);
    connect(cmbSound, &QComboBox::currentIndexChanged, this, &TfrmSet::cmbSoundChange);
    connect(btnPlay, &QPushButton::clicked, this, &TfrmSet::btnPlayClick);
    connectModalResults(this, forms::setForm());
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
            entries.append(shownFileName(toQString(sounds::entryText(sound))));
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

void TfrmSet::makeClientArea()
{
    clientScroll = new QScrollArea(this);
    clientScroll->setObjectName(QStringLiteral("clientScroll"));
    clientScroll->setFocusPolicy(Qt::NoFocus);
    clientScroll->setFrameShape(QFrame::NoFrame);
    clientScroll->setWidgetResizable(true);
    client = new QWidget;
    client->setObjectName(QStringLiteral("client"));
    const forms::Extent reach = forms::extentOfVisibleObjects(forms::setForm());
    client->setGeometry(0, 0, reach.width, reach.height);
    client->setMinimumSize(reach.width, reach.height);
    clientScroll->setWidget(client);
    fillClientArea(this, clientScroll);
}

// Names that change nothing on the screen: the label has no access letter, so as the field's buddy it only
// names it.
void TfrmSet::nameForScreenReaders()
{
    lbl->setBuddy(se);
    cmbSound->setAccessibleName(toQString(texts::accessibleSoundListName));
    btnPlay->setAccessibleName(toQString(texts::accessiblePlayName));
}

void TfrmSet::fillFixedSounds()
{
    // Filling is no choice of the user's: no change handler runs, and no entry is selected.
    const QSignalBlocker quiet(cmbSound);
    for (const sounds::FixedSound &sound : sounds::FixedSounds)
        cmbSound->addItem(toQString(sound.text));
    cmbSound->setCurrentIndex(-1);
}
