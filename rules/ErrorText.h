#pragma once

#include <string>
#include <string_view>

// What the error box shows for an error's message: a "." is added unless the message is empty or already
// ends in "." or in one of the characters from the space up to "-". Every character beyond ASCII has a
// lead byte above "." in the Japanese code page, so its code unit decides alike.
std::u16string errorBoxText(std::u16string_view message);

// The message of a picture file that cannot be opened: "ファイル cls.bmp は開けません".
std::u16string fileNotOpenedMessage(std::u16string_view fileName);
