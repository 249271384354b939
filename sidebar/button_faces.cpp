// Unit qvsbar.
#include "sidebar/button_faces.h"

#include "platform/gfx/frame_control.h"

// Reads every system colour on each call. Any difference empties the kept faces, so a colour
// change draws them all again. Faces are kept per State, Width and Height.
TBitmap& TqvSideButtonFaces::Face(unsigned State, int Width, int Height) {
  std::array<COLORREF, COLOR_ENDCOLORS> colors;
  for (int i = 0; i < COLOR_ENDCOLORS; ++i) colors[std::size_t(i)] = GetSysColor(i);
  if (colors != FColors) {
    FColors = colors;
    FFaces.clear();
  }
  std::tuple key{State, Width, Height};
  auto kept = FFaces.find(key);
  if (kept != FFaces.end()) return *kept->second;
  TOwned<TBitmap> face(new TBitmap);
  face->SetSize(Width, Height);
  DrawFrameControl(face->Canvas()->Handle(), {0, 0, Width, Height}, DFC_SCROLL, State);
  ++FDrawn;
  return *FFaces.emplace(key, std::move(face)).first->second;
}
