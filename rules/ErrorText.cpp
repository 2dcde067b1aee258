#include "rules/ErrorText.h"

#include "rules/Join.h"
#include "rules/Texts.h"

std::u16string errorBoxText(std::u16string_view message)
{
    std::u16string text(message);
    if (!text.empty() && text.back() > u'.')
        text += u'.';
    return text;
}

std::u16string fileNotOpenedMessage(std::u16string_view fileName)
{
    return joined({texts::FileNotOpenedBefore, fileName, texts::FileNotOpenedAfter});
}
