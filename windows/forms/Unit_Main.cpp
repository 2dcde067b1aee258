/*
 * Builds the countdown window from its form data, wires its controls, and passes timer ticks and
 * Send clicks to the steps in rules/CountdownSteps.h. Those steps receive the form itself as their
 * display and act on the window through the short overrides at the end. SecondsLeft and SoundName
 * live on the form between steps, and the settings dialog writes to both directly.
 */
#include "windows/forms/Unit_Main.h"

#include "rules/CountdownSteps.h"
#include "rules/SoundList.h"
#include "rules/Texts.h"
#include "rules/forms/Unit_Main_Form.h"
#include "windows/forms/Unit_Set.h"
#include "windows/platform/ErrorBox.h"
#include "windows/platform/Notice.h"
#include "windows/platform/Picture.h"
#include "windows/platform/SoundPlayer.h"
#include "windows/platform/WideText.h"

TfrmMain *frmMain = nullptr;

namespace {
// Blue at rest, red under the pointer and while pressed.
constexpr Colour LinkHotColour = colours::Red;
constexpr std::u16string_view PictureFile = u"cls.bmp";
} // namespace

TfrmMain::TfrmMain()
{
    build(forms::mainForm());
    // These lookups go by the names in the form data, so they must come after build, and a renamed
    // row must be renamed here too.
    Panel1 = &object<Panel>(u"Panel1");
    Bevel1 = &object<Bevel>(u"Bevel1");
    lblTop = &object<Label>(u"lblTop");
    lblSagyo_ = &object<Label>(u"lblSagyo_");
    Label2 = &object<Label>(u"Label2");
    Label3 = &object<Label>(u"Label3");
    URLSetting = &object<TURLLabel>(u"URLSetting");
    btnSend = &object<Button>(u"btnSend");
    btnClose = &object<Button>(u"btnClose");
    imgIco = &object<Image>(u"imgIco");
    Label1 = &object<Label>(u"Label1");
    Label4 = &object<Label>(u"Label4");

    // A white 1-bit square that cannot be told from the band, until the real picture is loaded.
    imgIco->setPicture(placeholderPicture());
    // A click on this link opens the settings through onClick, so a press must not also hand its
    // caption to the shell.
    URLSetting->Executable = false;
    URLSetting->setHotColor(LinkHotColour);
    URLSetting->onClick = [this] { URLSettingClick(); };
    btnSend->onClick = [this] { btnSendClick(); };
    btnClose->onClick = [this] { btnCloseClick(); };
    Timer.onTick = [this] { TimerTimer(); };
}

std::unique_ptr<FormObject> TfrmMain::createCustom(const forms::FormRow &item, const ObjectPlace &place)
{
    // The row's name is not checked: every row that arrives here becomes a link label, so another
    // kind of custom control would need its own branch.
    return std::make_unique<TURLLabel>(item.name, place.host, place.bounds, item.text, labelStyle(item, place.font));
}

void TfrmMain::FormCreate()
{
    runHandler([this] {
        lblTop->setFontName(u"MS UI Gothic");
        imgIco->setPicture(loadPicture(PictureFile));
        SoundName = sounds::StartSound;
    });
}

void TfrmMain::btnCloseClick()
{
    runHandler([this] { close(); });
}

void TfrmMain::TimerTimer()
{
    runHandler([this] { countdown::tick(*this, SecondsLeft); });
}

void TfrmMain::URLSettingClick()
{
    runHandler([this] {
        // 1 is the value of IDOK. The dialog's OK handler writes SecondsLeft itself, so only the
        // display has to be refreshed here.
        if (frmSet->ShowModal() == 1)
            countdown::showCount(*this, SecondsLeft);
    });
}

void TfrmMain::btnSendClick()
{
    runHandler([this] { countdown::pressSend(*this, SecondsLeft); });
}

int TfrmMain::interval() const { return Timer.interval(); }

void TfrmMain::setInterval(int milliseconds) { Timer.setInterval(milliseconds); }

void TfrmMain::showTitle(std::u16string_view title) { setWindowText(handle(), title); }

void TfrmMain::showHeadline(std::u16string_view headline) { lblTop->setCaption(headline); }

void TfrmMain::showSendCaption(std::u16string_view caption) { btnSend->setCaption(caption); }

void TfrmMain::playChosenSound() { playSound(SoundName); }

// The :: selects the free function; without it this method would call itself endlessly.
void TfrmMain::showNotice(std::u16string_view text) { ::showNotice(text); }
