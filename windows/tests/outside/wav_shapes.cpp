// Copyright (c) the Orvandel authors. MIT licence.
//
// wav-shapes: writes each WAV shape of the table that both programs are held to (rules/tests/WavFiles.h)
// into the current folder, as "shape-<n>.wav", and prints one line a shape, in UTF-8, fields separated by
// a tab: the file's name, "plays" or "refused", and the shape's name.
#include "Utf8Lines.h"
#include "rules/tests/WavFiles.h"

#include <filesystem>
#include <fstream>
#include <string>

int wmain()
{
    int number = 0;
    for (const wavfiles::Shape &shape : wavfiles::shapes()) {
        const std::wstring file = L"shape-" + std::to_wstring(++number) + L".wav";
        std::ofstream(std::filesystem::path(file), std::ios::binary)
            .write(reinterpret_cast<const char *>(shape.file.data()), std::streamsize(shape.file.size()));
        // The names are ASCII.
        const std::wstring name(shape.name.begin(), shape.name.end());
        printLine(file + (shape.rebuilt ? L"\tplays\t" : L"\trefused\t") + name);
    }
    return 0;
}
