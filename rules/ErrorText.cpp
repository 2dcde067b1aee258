#include "rules/ErrorText.h"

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
    std::u16string message(texts::FileNotOpenedBefore);
    message += fileName;
    message += texts::FileNotOpenedAfter;
    return message;
}
