#pragma once

#include <windows.h>

#include <memory>
#include <string_view>

// A bitmap with its size, freed with the object.
class Picture {
public:
    Picture() = default;
    explicit Picture(HBITMAP bitmap);

    HBITMAP handle() const { return bitmap.get(); }
    SIZE size() const;

private:
    struct Deleter {
        void operator()(HBITMAP handle) const { DeleteObject(handle); }
    };
    std::unique_ptr<std::remove_pointer_t<HBITMAP>, Deleter> bitmap;
};

// Reads a Windows bitmap file, the name resolved against the current directory, and returns the part the
// 32 x 32 picture box shows: its top-left corner. Throws AppError with "ファイル <name> は開けません" when
// the file cannot be opened or the name stands for a device or a pipe, and "ビットマップ イメージが不正です"
// when it is no readable bitmap.
Picture loadPicture(std::u16string_view fileName);

// A white 32 x 32 square with 1 bit per pixel, which cannot be told from the white band.
Picture placeholderPicture();
