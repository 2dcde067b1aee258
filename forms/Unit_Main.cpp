#include "forms/Unit_Main.h"

#include "forms/Unit_Set.h"
#include "platform/AccessLetters.h"
#include "platform/ErrorBox.h"
#include "platform/FormMetrics.h"
#include "platform/FramePlacement.h"
#include "platform/Notice.h"
#include "platform/Picture.h"
#include "platform/QtText.h"
#include "sound/SoundPlayer.h"
#include "platform/WindowTitle.h"
#include "rules/CountdownSteps.h"
#include "rules/SoundList.h"
#include "rules/Texts.h"

#include <QCloseEvent>

TfrmMain *frmMain = nullptr;

namespace {
// A white 1-bit square that cannot be told from the band, until the real picture is loaded.
const QString PlaceholderPicture = QStringLiteral(":/forms/placeholder.bmp");
} // namespace

TfrmMain::TfrmMain(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
    showFormTexts();
    // A fixed dialog frame with a caption only: no icon, window menu or title-bar buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // Read with its own reader only: Qt's guessing from the content would load every image plugin.
    imgIco->setPixmap(loadPicture(PlaceholderPicture));
    // The band takes the system's 3-D highlight colour, the one the etched line's lower row shows.
    Panel1->setBackgroundRole(QPalette::Light);
    applyFormMetrics(this);
    btnClose->setFocus();
    centreWhenFirstShown(this);
    new AccessLetters(this);
    connect(&Timer, &IntervalTimer::tick, this, &TfrmMain::TimerTimer);
}

void TfrmMain::FormCreate()
{
    runHandler([this] {
        QFont headlineFont = lblTop->font();
        headlineFont.setFamily(QStringLiteral("MS UI Gothic"));
        lblTop->setFont(headlineFont);
        imgIco->setPixmap(loadPicture(QStringLiteral("cls.bmp")));
        SoundName = toQString(sounds::StartSound);
    });
}

void TfrmMain::btnCloseClick()
{
    runHandler([this] { close(); });
}

void TfrmMain::TimerTimer()
{
    runHandler([this] {
        countdown::tick(*this, SecondsLeft);
    });
}

void TfrmMain::URLSettingClick()
{
    runHandler([this] {
        if (frmSet->exec() == 1)
            countdown::showCount(*this, SecondsLeft);
    });
}

void TfrmMain::btnSendClick()
{
    runHandler([this] {
        countdown::pressSend(*this, SecondsLeft);
    });
}

// Esc does nothing: the window has no cancel button.
void TfrmMain::reject() {}

// Any close request is granted, also while counting; a dialog would otherwise route it through reject().
void TfrmMain::closeEvent(QCloseEvent *event) { event->accept(); }

void TfrmMain::showFormTexts()
{
    setWindowTitle(toQString(texts::MainCaption));
    lblSagyo_->setText(toQString(texts::lblSagyo_));
    Label2->setText(toQString(texts::Label2));
    Label3->setText(toQString(texts::Label3));
    URLSetting->setText(toQString(texts::URLSetting));
    Label1->setText(toQString(texts::Label1));
    Label4->setText(toQString(texts::Label4));
    lblTop->setText(toQString(texts::lblTop));
    btnSend->setText(toQString(texts::StartCaption));
    btnClose->setText(toQString(texts::btnClose));
}

int TfrmMain::interval() const { return Timer.interval(); }

void TfrmMain::setInterval(int milliseconds) { Timer.setInterval(milliseconds); }

void TfrmMain::showTitle(std::u16string_view title) { showWindowTitle(this, toQString(title)); }

void TfrmMain::showHeadline(std::u16string_view headline) { lblTop->setText(toQString(headline)); }

void TfrmMain::showSendCaption(std::u16string_view caption) { btnSend->setText(toQString(caption)); }

void TfrmMain::playChosenSound() { playSound(SoundName); }

void TfrmMain::showNotice(std::u16string_view text) { ::showNotice(toQString(text)); }
