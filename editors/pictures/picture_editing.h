#pragma once
// What the graphic editor and the blob popup share to edit and show a
// picture: the forced transparency of its graphic, the picture dialogs'
// settings and the drawing of a graphic in a rectangle.
// Unit qvExEdtr.

#include <string>

#include "platform/gfx/dc.h"
#include "platform/gfx/geometry.h"

class TBitmap;
class TCanvas;
class TGraphic;
class TPicture;

enum TqvGraphicEditTransparency { gtDefault, gtOpaque, gtTransparent };

// Sets the graphic's transparency unless Transparency is gtDefault or the
// picture is empty; the picture's change handler is kept out of it, since
// it is no change of the user's.
void ApplyGraphicTransparency(TPicture* Picture, TqvGraphicEditTransparency Transparency);

// The open dialog (Filter when not empty, else every picture format);
// true with FileName set when the user chose a file.
bool ChoosePictureToLoad(const std::string& Filter, std::string& FileName);
// The save dialog for Graphic: Filter when not empty, else the graphic
// class's, and the class's extension added to a name typed without one.
bool ChoosePictureToSave(TGraphic* Graphic, const std::string& Filter, std::string& FileName);

// Draws Graphic stretched into Picture inside R, the rest of R filled with
// Brush. A transparent graphic goes through Buffer when there is one, so
// the fill does not flicker under the picture.
void PaintGraphic(TCanvas* Canvas, const TRect& R, const TRect& Picture, TGraphic* Graphic, HBRUSH Brush,
                  TBitmap* Buffer);
