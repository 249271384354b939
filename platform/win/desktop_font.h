#pragma once
// The desktop's interface font as desktops state it: a family list, style
// words and a size, "Cantarell 11", "Noto Sans,  10", "DejaVu Sans Bold
// Italic 9", "Sans 13px". The text comes from outside the program.

#include <optional>
#include <string_view>

#include "platform/gfx/gdi_object.h"

// The font a description names, sized for a screen of PixelsPerInch; none
// when it names no family, or a size under 1 or coming to over 1000 pixels.
// A description without a size takes the classic 8 points.
std::optional<LOGFONT> DesktopFontOf(std::string_view Description, int PixelsPerInch);
