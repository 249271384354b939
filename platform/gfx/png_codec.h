#pragma once
// PNG through libpng: any surface can be written (tests and screenshots),
// and PNG data is read into a surface with its alpha. Bad data raises
// EInvalidGraphic naming Source.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/surface.h"

std::vector<uint8_t> EncodePng(const TSurface& Surface);
TSurface DecodePng(std::string_view Data, const std::string& Source);
// Writes Surface to Path as PNG; raises EFCreateError when the file cannot
// be written.
void SaveSurfaceToPng(const TSurface& Surface, const std::string& Path);
