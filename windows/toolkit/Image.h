#pragma once

#include "windows/platform/Picture.h"
#include "windows/toolkit/GraphicControl.h"

// A picture drawn at its own size from the box's top-left corner, clipped to the box; where it leaves part
// of the box uncovered, the parent shows.
class Image : public GraphicControl {
public:
    Image(std::u16string_view name, ControlHost &host, RECT bounds, Picture picture);

    const Picture &picture() const { return shown; }
    void setPicture(Picture picture);

    void paint(HDC dc) override;

private:
    Picture shown;
};
