#pragma once
// Pictures held as text: a picture travels between rows, editors, fields
// and the clipboard as a string holding exactly the bytes its graphic's
// SaveToStream writes. Strings are 8-bit clean, so nothing is escaped.
//
// Reading recognises an optional 8-byte header that the data layer puts in
// front of bitmaps in graphic fields (16-bit 1, 16-bit 0x0100, 32-bit
// count of the bytes after it, little-endian); the header counts only when
// all three match, else the bytes are read from the start. Pictures are
// always written without it.
// Unit qvExEdtr.

#include <string>

#include "platform/core/variant.h"
#include "platform/gfx/graphic.h"

class TPicture;

// No graphic, or an empty one.
bool IsPictureEmpty(const TPicture* Picture);

// A value that is not a string, or a string shorter than the header,
// clears the picture. Otherwise the picture takes a new graphic of
// GraphicClass read from the bytes; with no class, the class the bytes
// begin with (GraphicClassOfContent), a bitmap when they name none.
// Damaged bytes raise EInvalidGraphic and leave the picture as it was.
void LoadPictureFromValue(TPicture* Picture, TGraphicClass GraphicClass, const TVariant& Value);

// "" for null or an empty picture, else the graphic's bytes.
std::string SavePictureToText(const TPicture* Picture);
