#include "forms/Unit_Set.h"

#include "forms/Unit_Main.h"
#include "platform/FramePlacement.h"
#include "platform/ProgramFolder.h"
#include "platform/SoundPlayer.h"

#include <QKeyEvent>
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

// The push button whose access letter (the one after "&" in its caption) is `key`, if any.
QPushButton *buttonWithAccessLetter(const QWidget &dialog, int key)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        const QKeySequence letter = QKeySequence::mnemonic(button->text());
        if (!letter.isEmpty() && letter[0].key() == key && button->isVisible() && button->isEnabled())
            return button;
    }
    return nullptr;
}

// Access letters press their buttons without Alt while a push button has the focus; with Alt they
// work anywhere, and Qt's own shortcuts take Alt with the plain letter only.
bool isAccessLetterKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::ShiftModifier;
    if (modifiers == Qt::AltModifier)
        return true;
    return modifiers == Qt::NoModifier && qobject_cast<QPushButton *>(QApplication::focusWidget());
}
} // namespace

TfrmSet::TfrmSet(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    // The caption is as wide and high as its text in the form font; its top-left corner stays.
    lbl->adjustSize();
    new FramePlacement(this, property("designedFrame").toRect());
}

void TfrmSet::FormCreate()
{
    flv.setDirectory(programFolder());
    for (const QString &name : flv.items())
        cmbSound->addItem(WavEntryMark + name);
}

void TfrmSet::btnOKClick() { frmMain->SecondsLeft = se->Value(); }

void TfrmSet::cmbSoundChange()
{
    const int position = cmbSound->currentIndex();
    if (position < 0)
        return;
    if (position < int(FixedSoundAliases.size()))
        frmMain->SoundName = QString::fromUtf16(FixedSoundAliases[position]);
    else
        frmMain->SoundName = cmbSound->itemText(position).mid(WavEntryMark.size());
}

void TfrmSet::btnPlayClick() { playSound(frmMain->SoundName); }

void TfrmSet::reject() { done(2); }

void TfrmSet::keyPressEvent(QKeyEvent *event)
{
    QPushButton *button = isAccessLetterKey(*event) ? buttonWithAccessLetter(*this, event->key()) : nullptr;
    if (button)
        button->animateClick();
    else
        QDialog::keyPressEvent(event);
}
