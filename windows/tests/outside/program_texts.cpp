// Copyright (c) the Orvandel authors. MIT licence.
//
// program-texts: prints, in UTF-8, the texts of the program that the tests from outside look for and the
// fixed entries of the sound list, straight from rules/, so that those tests spell none of them. One a line,
// fields separated by a tab: a name, then the text; a fixed sound as "fixed-sound", its entry and its alias.
#include "Utf8Lines.h"
#include "rules/AccessibleTexts.h"
#include "rules/Countdown.h"
#include "rules/SoundList.h"
#include "rules/Texts.h"
#include "windows/platform/WideText.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace {

void printFields(std::initializer_list<std::u16string_view> fields)
{
    std::u16string line;
    std::u16string_view separator;
    for (const std::u16string_view field : fields) {
        line += separator;
        line += field;
        separator = u"\t";
    }
    printLine(toWide(line));
}

} // namespace

int wmain()
{
    printFields({u"main-title", texts::MainCaption});
    printFields({u"settings-title", texts::SetCaption});
    // Message boxes carry the application's title.
    printFields({u"notice-title", texts::ApplicationTitle});
    printFields({u"program-suffix", texts::ProgramSuffix});
    printFields({u"expired-title", countdown::windowTitle(texts::ExpiredName)});
    printFields({u"expired-notice", texts::ExpiredNotice});
    printFields({u"start-sound", sounds::StartSound});
    for (const sounds::FixedSound &sound : sounds::FixedSounds)
        printFields({u"fixed-sound", sound.text, sound.alias});
    // What a screen reader is told: the countdown window's texts by object, the headline of a count with
    // {} for the count, the captions that name the buttons, and the names given where no caption serves.
    for (const auto &[object, text] :
         {std::pair(u"lblTop", texts::lblTop), std::pair(u"lblSagyo_", texts::lblSagyo_),
          std::pair(u"Label2", texts::Label2), std::pair(u"Label3", texts::Label3), std::pair(u"Label1", texts::Label1),
          std::pair(u"Label4", texts::Label4), std::pair(u"URLSetting", texts::URLSetting)})
        printFields({u"main-text", object, text});
    printFields({u"count-headline", countdown::headline(u"{}")});
    printFields({u"start-caption", texts::StartCaption});
    printFields({u"close-caption", texts::btnClose});
    printFields({u"ok-caption", texts::btnOK});
    printFields({u"cancel-caption", texts::btnCancel});
    printFields({u"play-caption", texts::btnPlay});
    printFields({u"seconds-label", texts::lbl});
    printFields({u"accessible-seconds-field", texts::accessibleSecondsName});
    printFields({u"accessible-sound-list", texts::accessibleSoundListName});
    printFields({u"accessible-play-button", texts::accessiblePlayName});
    printFields({u"accessible-link-action", texts::accessibleLinkAction});
    return 0;
}
