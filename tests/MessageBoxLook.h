#pragma once

#include "platform/frame/FrameGeometry.h"

#include <QImage>
#include <QRect>
#include <optional>

// What a photograph of a message box shows, judged as a Windows user's eye judges it.
namespace messageBoxLook {
constexpr FrameStyle BoxFrame = {.kind = FrameKind::Dialog, .closeBox = true};

// The parts of a message box found in its picture, by their colours alone: the grey strip along the bottom
// of the client area, the white area above it, OK on the strip.
struct SeenParts {
    QRect white;
    QRect strip;
    QRect ok;
    bool stopIcon = false;
    int textLeft = 0;
};

// The parts in `picture`, the box with its frame; none where it shows no white area over a grey strip.
std::optional<SeenParts> partsIn(const QImage &picture);

// Windows' message box: the strip 49 pixels high under the white area, OK 88 × 26 on it, 11 pixels from
// its right end and 11 below its top.
bool laidOutAsWindowsDoes(const SeenParts &seen, const QSize &client);

// Both: the box with its frame, as the screen shows it, is painted and laid out as Windows does.
bool paintedAsWindowsDoes(const QImage &picture);
} // namespace messageBoxLook
