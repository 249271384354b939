// TWinControl::PaintTo: painting a control and its children into a DC
// that is not its window's (a bitmap, a printer, a cell of a grid).

#include "platform/controls/win_control.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/draw_edge.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"

namespace {

void MoveOrigin(HDC DC, int X, int Y) {
  TPoint origin;
  GetViewportOrgEx(DC, &origin);
  SetViewportOrgEx(DC, origin.X + X, origin.Y + Y, nullptr);
}

// The frame the window system draws around a client edge or a border,
// drawn here by hand; answers the client area inside it.
TRect DrawFrame(HDC DC, HWND Window, TRect Bounds) {
  if (GetWindowLongPtr(Window, GWL_EXSTYLE) & WS_EX_CLIENTEDGE)
    DrawEdge(DC, Bounds, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
  else if (GetWindowLongPtr(Window, GWL_STYLE) & WS_BORDER)
    DrawEdge(DC, Bounds, BDR_OUTER, BF_RECT | BF_ADJUST | BF_MONO);
  return Bounds;
}

// Takes csPaintCopy away again however the painting ends.
class TPaintCopyState {
public:
  TPaintCopyState(TControl* Control, HDC DC) : FControl(Control), FDC(DC), FSaved(SaveDC(DC)) {
    FControl->SetControlState(FControl->ControlState() + csPaintCopy);
  }
  ~TPaintCopyState() {
    RestoreDC(FDC, FSaved);
    FControl->SetControlState(FControl->ControlState() - csPaintCopy);
  }
  TPaintCopyState(const TPaintCopyState&) = delete;
  TPaintCopyState& operator=(const TPaintCopyState&) = delete;

private:
  TControl* FControl;
  HDC FDC;
  int FSaved;
};

}  // namespace

void TWinControl::PaintTo(HDC DC, int X, int Y) {
  TPaintCopyState state(this, DC);
  MoveOrigin(DC, X, Y);
  IntersectClipRect(DC, 0, 0, Width(), Height());
  TRect client = DrawFrame(DC, Handle(), Rect(0, 0, Width(), Height()));
  MoveOrigin(DC, client.Left, client.Top);
  IntersectClipRect(DC, 0, 0, client.Width(), client.Height());
  Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(DC), 0);
  Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
  for (TWinControl* child : std::vector<TWinControl*>(FWinControls))
    if (child->Visible()) child->PaintTo(DC, child->Left(), child->Top());
}

void TWinControl::PaintTo(TCanvas* Canvas, int X, int Y) {
  Canvas->Lock();
  try {
    PaintTo(Canvas->Handle(), X, Y);
  } catch (...) {
    Canvas->Unlock();
    throw;
  }
  Canvas->Unlock();
}
