#include "forms/Unit_Main.h"

#include "forms/Unit_Set.h"
#include "platform/AccessLetters.h"
#include "platform/ErrorBox.h"
#include "platform/Notice.h"
#include "platform/Picture.h"
#include "platform/QtText.h"
#include "platform/forms/FormBuilder.h"
#include "platform/forms/FormMetrics.h"
#include "platform/windowmanager/WindowTitle.h"
#include "rules/AccessibleTexts.h"
#include "rules/CountdownSteps.h"
#include "rules/SoundList.h"
#include "rules/forms/Unit_Main_Form.h"
#include "sound/SoundPlayer.h"

#include <QCloseEvent>

// The settings dialog writes SecondsLeft and SoundName through this pointer, so it must be set
// before that dialog's handlers run.
TfrmMain *frmMain = nullptr;

namespace {
// A white 1-bit square that cannot be told from the band, until the real picture is loaded.
const QString PlaceholderPicture = QStringLiteral(":/forms/placeholder.bmp");
// Blue at rest, red under the pointer and while pressed.
const QColor LinkHotColour = QColor(255, 0, 0);
} // namespace

TfrmMain::TfrmMain(QWidget *parent) : QDialog(parent)
{
    client = buildForm(this, forms::mainForm(), [](const forms::FormRow &row, QWidget *parent) -> QWidget * {
        return row.name == u"URLSetting" ? new TURLLabel(parent) : nullptr;
    });
    Bevel1 = formObject<TBevel>(this, u"Bevel1");
    lblSagyo_ = formObject<QLabel>(this, u"lblSagyo_");
    Label2 = formObject<QLabel>(this, u"Label2");
    Label3 = formObject<QLabel>(this, u"Label3");
    URLSetting = formObject<TURLLabel>(this, u"URLSetting");
    Label1 = formObject<QLabel>(this, u"Label1");
    Label4 = formObject<QLabel>(this, u"Label4");
    Panel1 = formObject<QWidget>(this, u"Panel1");
    lblTop = formObject<QLabel>(this, u"lblTop");
    imgIco = formObject<QLabel>(this, u"imgIco");
    btnSend = formObject<QPushButton>(this, u"btnSend");
    btnClose = formObject<QPushButton>(this, u"btnClose");

    URLSetting->setExecutable(false);
    URLSetting->setHotColor(LinkHotColour);
    // "Click here" does not say where to; a screen reader reads this after the caption.
    URLSetting->setAccessibleDescription(toQString(texts::accessibleLinkDescription));
    // Read with its own reader only: Qt's guessing from the content would load every image plugin.
    imgIco->setPixmap(loadPicture(PlaceholderPicture));
    applyFormMetrics(this);
    btnClose->setFocus();
    frameAndPlace(this, forms::mainForm());
    new AccessLetters(this);
    connect(btnSend, &QPushButton::clicked, this, &TfrmMain::btnSendClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmMain::btnCloseClick);
    connect(URLSetting, &TURLLabel::clicked, this, &TfrmMain::URLSettingClick);
    connect(&Timer, &IntervalTimer::tick, this, &TfrmMain::TimerTimer);
}

void TfrmMain::FormCreate()
{
    runHandler([this] {
        // Only the family changes; the copy keeps the size and weight the label already has.
        QFont headlineFont = lblTop->font();
        headlineFont.setFamily(QStringLiteral("MS UI Gothic"));
        lblTop->setFont(headlineFont);
        imgIco->setPixmap(loadPicture(QStringLiteral("cls.bmp")));
        SoundName = toQString(sounds::StartSound);
    });
}

void TfrmMain::btnCloseClick()
{
    // close() ends in closeEvent, which accepts, and not in reject(), which does nothing here.
    runHandler([this] { close(); });
}

void TfrmMain::TimerTimer()
{
    runHandler([this] { countdown::tick(*this, SecondsLeft); });
}

void TfrmMain::URLSettingClick()
{
    runHandler([this] {
        // OK gives 1, and btnOKClick has stored the new seconds by the time exec() returns. Any
        // other way out gives 2 and leaves the shown count alone, but a sound picked meanwhile is
        // already stored.
        if (frmSet->exec() == 1)
            countdown::showCount(*this, SecondsLeft);
    });
}

void TfrmMain::btnSendClick()
{
    runHandler([this] { countdown::pressSend(*this, SecondsLeft); });
}

// Esc does nothing: the window has no cancel button.
void TfrmMain::reject() {}

// Any close request is granted, also while counting; a dialog would otherwise route it through reject().
void TfrmMain::closeEvent(QCloseEvent *event) { event->accept(); }

int TfrmMain::interval() const { return Timer.interval(); }

void TfrmMain::setInterval(int milliseconds) { Timer.setInterval(milliseconds); }

void TfrmMain::showTitle(std::u16string_view title) { showWindowTitle(this, toQString(title)); }

void TfrmMain::showHeadline(std::u16string_view headline) { lblTop->setText(toQString(headline)); }

void TfrmMain::showSendCaption(std::u16string_view caption) { btnSend->setText(toQString(caption)); }

void TfrmMain::playChosenSound() { playSound(SoundName); }

// The leading :: is needed, as an unqualified name would find this member first.
void TfrmMain::showNotice(std::u16string_view text) { ::showNotice(toQString(text)); }
