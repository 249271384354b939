#pragma once
// PNG through libpng: any surface can be written (tests and screenshots),
// and PNG data is read into a surface with its alpha. Bad data, or data too
// short for the size its header states, raises EInvalidGraphic naming Source.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/surface.h"

std::vector<uint8_t> EncodePng(const TSurface& Surface);
// Whether Data starts with the PNG signature.
bool IsPng(std::string_view Data);
// The image's size from its header, checked against the decoders' limit
// (image_limits.h), before anything is decoded.
TSize PngImageSize(std::string_view Data, const std::string& Source);
TSurface DecodePng(std::string_view Data, const std::string& Source);
// Writes Surface to Path as PNG; raises EFCreateError when the file cannot
// be written.
void SaveSurfaceToPng(const TSurface& Surface, const std::string& Path);
