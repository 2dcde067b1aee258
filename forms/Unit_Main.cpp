#include "forms/Unit_Main.h"

#include "forms/Unit_Set.h"
#include "platform/AccessLetters.h"
#include "platform/ErrorBox.h"
#include "platform/FormMetrics.h"
#include "platform/FramePlacement.h"
#include "platform/Notice.h"
#include "platform/Picture.h"
#include "sound/SoundPlayer.h"
#include "platform/WindowTitle.h"

#include <QCloseEvent>
#include <limits>

TfrmMain *frmMain = nullptr;

namespace {
const QString StartCaption = QStringLiteral("エラー報告を送信する(&S)");
const QString StopCaption = QStringLiteral("エラー報告を送信せぬ(&S)");
const QString ExpiredName = QStringLiteral("時間です");
const QString ExpiredNotice = QStringLiteral("時間です。");
const QString StoppedNotice = QStringLiteral("タイマーを途中で止めました。");
const QString NoTimeNotice = QStringLiteral("時間が設定されていません");
constexpr int TickInterval = 1000;
// A white 1-bit square that cannot be told from the band, until the real picture is loaded.
const QString PlaceholderPicture = QStringLiteral(":/forms/placeholder.bmp");

QString headline(const QString &programName)
{
    return QStringLiteral("問題が発生したため、") + programName +
           QStringLiteral(".exe を終了します。ご不便をおかけして申し訳ありません。");
}
} // namespace

TfrmMain::TfrmMain(QWidget *parent) : QDialog(parent)
{
    setupUi(this);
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
        SoundName = QStringLiteral("SystemStart");
    });
}

void TfrmMain::btnCloseClick()
{
    runHandler([this] { close(); });
}

void TfrmMain::TimerTimer()
{
    runHandler([this] {
        // A tick may still be queued when the countdown has just been stopped.
        if (Timer.interval() == 0)
            return;
        if (SecondsLeft > std::numeric_limits<int32_t>::min())
            --SecondsLeft;
        showCount();
        if (SecondsLeft <= 0)
            expire();
    });
}

void TfrmMain::URLSettingClick()
{
    runHandler([this] {
        if (frmSet->exec() == 1)
            showCount();
    });
}

void TfrmMain::btnSendClick()
{
    runHandler([this] {
        if (Timer.interval() != 0) {
            btnSend->setText(StartCaption);
            Timer.setInterval(0);
            showNotice(StoppedNotice);
        } else if (SecondsLeft <= 0) {
            showNotice(NoTimeNotice);
        } else {
            Timer.setInterval(TickInterval);
            btnSend->setText(StopCaption);
        }
    });
}

// Esc does nothing: the window has no cancel button.
void TfrmMain::reject() {}

// Any close request is granted, also while counting; a dialog would otherwise route it through reject().
void TfrmMain::closeEvent(QCloseEvent *event) { event->accept(); }

void TfrmMain::showProgramName(const QString &name)
{
    showWindowTitle(this, name + QStringLiteral(".exe"));
    lblTop->setText(headline(name));
}

void TfrmMain::showCount() { showProgramName(QString::number(SecondsLeft)); }

void TfrmMain::expire()
{
    Timer.setInterval(0);
    showProgramName(ExpiredName);
    SecondsLeft = 0;
    playSound(SoundName);
    showNotice(ExpiredNotice);
}
