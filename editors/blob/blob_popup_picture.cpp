// The blob popup's picture: fitted into the window with PictureAutoSize,
// else drawn at its size and scrolled when it is larger than the window.
// Unit qvExEdtr.

#include <algorithm>

#include "editors/blob/blob_popup.h"
#include "editors/pictures/graphic_editor.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/picture.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"
#include "platform/win/paint.h"
#include "platform/win/scroll_bar.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

int Along(TSize Size, int Bar) { return Bar == SB_HORZ ? Size.cx : Size.cy; }

}  // namespace

void TCustomqvBlobPopup::Paint() {
  TCanvas* canvas = Canvas();
  TRect client = ClientRect();
  canvas->Brush()->SetColor(Color());
  if (!HasGraphic()) {
    canvas->FillRect(client);
    return;
  }
  TGraphic* graphic = FPicture->Graphic();
  TRect picture = FPictureAutoSize
                      ? GraphicDrawRect(client, graphic->Width(), graphic->Height(), true, false)
                      : Bounds(-FScrollPosition.X, -FScrollPosition.Y, graphic->Width(), graphic->Height());
  if (graphic->Transparent() && !FBufferBitmap) FBufferBitmap.reset(new TBitmap);
  PaintGraphic(canvas, client, picture, graphic, canvas->Brush()->Handle(),
               graphic->Transparent() ? FBufferBitmap.get() : nullptr);
}

// --- scrolling ------------------------------------------------------------------------

// Nothing scrolls in memo mode, with PictureAutoSize or without a picture.
TSize TCustomqvBlobPopup::PictureSize() {
  if (IsMemo() || FPictureAutoSize || !HasGraphic()) return {0, 0};
  return {FPicture->Width(), FPicture->Height()};
}

TSize TCustomqvBlobPopup::ClientSize() {
  TRect client;
  ::GetClientRect(HandleOrNull(), &client);
  return {client.Width(), client.Height()};
}

void TCustomqvBlobPopup::ClampScrollPosition() {
  TSize picture = PictureSize(), client = ClientSize();
  FScrollPosition.X = std::clamp(FScrollPosition.X, 0, std::max(0, int(picture.cx - client.cx)));
  FScrollPosition.Y = std::clamp(FScrollPosition.Y, 0, std::max(0, int(picture.cy - client.cy)));
}

// A bar shows only while the picture does not fit; showing one narrows the
// client area, which comes back here through WM_SIZE.
void TCustomqvBlobPopup::UpdateScrollBars() {
  if (IsMemo() || !HandleAllocated()) return;
  ClampScrollPosition();
  for (int bar : {SB_HORZ, SB_VERT}) {
    int size = Along(PictureSize(), bar), page = Along(ClientSize(), bar);
    SCROLLINFO info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    if (size > page) {
      info.nMax = size - 1;
      info.nPage = UINT(page);
      info.nPos = bar == SB_HORZ ? FScrollPosition.X : FScrollPosition.Y;
    }
    SetScrollInfo(HandleOrNull(), bar, &info, true);
  }
}

void TCustomqvBlobPopup::WMScroll(TMessage& Message, int Bar) {
  int size = Along(PictureSize(), Bar), page = Along(ClientSize(), Bar);
  int position = Bar == SB_HORZ ? FScrollPosition.X : FScrollPosition.Y;
  int line = GetSystemMetrics(Bar == SB_HORZ ? SM_CXHSCROLL : SM_CYVSCROLL);
  switch (LOWORD(Message.WParam)) {
    case SB_LINEUP: position -= line; break;
    case SB_LINEDOWN: position += line; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      SCROLLINFO info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(HandleOrNull(), Bar, &info);
      // Whole steps of 4 pixels keep the picture steady while dragged; the
      // last step reaches the end.
      position = info.nTrackPos + 1;
      if (position + page < size) position -= position % 4;
      break;
    }
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = size; break;
    default: return;
  }
  ScrollTo(Bar, position);
}

// A jump further than the window shows only new pixels: repainted whole.
void TCustomqvBlobPopup::ScrollTo(int Bar, int Position) {
  int size = Along(PictureSize(), Bar), page = Along(ClientSize(), Bar);
  Position = std::clamp(Position, 0, std::max(0, size - page));
  int& current = Bar == SB_HORZ ? FScrollPosition.X : FScrollPosition.Y;
  int delta = current - Position;
  if (delta == 0) return;
  current = Position;
  SetScrollPos(HandleOrNull(), Bar, Position, true);
  if (std::abs(delta) > page) {
    InvalidateRect(HandleOrNull(), nullptr, false);
    return;
  }
  ScrollWindow(HandleOrNull(), Bar == SB_HORZ ? delta : 0, Bar == SB_VERT ? delta : 0, nullptr, nullptr);
}
