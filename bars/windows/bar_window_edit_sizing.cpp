// Sizing an edit link's width while customizing: a band at either end of
// the selected edit link arms it and shows the edit-sizing cursor, a press
// there captures the mouse, the pointer drags an inverted frame, and the
// release gives the link its new width, which the stored layout keeps.
// Unit qvBar.
#include <algorithm>

#include "bars/windows/bar_window.h"
#include "bars/items/edit_control.h"
#include "bars/items/item_link.h"
#include "bars/unit.h"
#include "platform/controls/cursors.h"
#include "platform/controls/screen.h"
#include "platform/gfx/dc.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/paint.h"

namespace {
constexpr int EditSizingBand = 7;
constexpr int SmallestEditWidth = 20;
constexpr int SizingFrameWidth = 2;

// The frame is drawn inside the bar window: inverting twice restores the
// pixels, so the same call erases it.
void InvertFrame(HWND Window, const TRect& R) {
  HDC dc = GetDC(Window);
  if (!dc) return;
  const int w = SizingFrameWidth;
  PatBlt(dc, R.Left, R.Top, R.Width(), w, DSTINVERT);
  PatBlt(dc, R.Left, R.Bottom - w, R.Width(), w, DSTINVERT);
  PatBlt(dc, R.Left, R.Top + w, w, R.Height() - 2 * w, DSTINVERT);
  PatBlt(dc, R.Right - w, R.Top + w, w, R.Height() - 2 * w, DSTINVERT);
  ReleaseDC(Window, dc);
}
}  // namespace

TqvBarEditControl* TqvBarControl::SizableEdit() const {
  return IsCustomizing() ? dynamic_cast<TqvBarEditControl*>(SelectedControl()) : nullptr;
}

bool TqvBarControl::ArmEditSizing(TPoint Point) {
  FSizingEdit = false;
  TqvBarEditControl* edit = SizableEdit();
  if (!edit) return false;
  const TRect& r = edit->ItemLink()->ItemRect();
  if (!PtInRect(r, Point)) return false;
  const bool right = Point.X >= r.Right - EditSizingBand;
  if (!right && Point.X >= r.Left + EditSizingBand) return false;
  FSizingEdit = true;
  FSizeFromRight = right;
  return true;
}

// Without the capture: the edit-sizing cursor over a band of the selected
// edit link, and outside a drag the size-all cursor over the grip.
bool TqvBarControl::ChooseCursor(TMessage& Message) {
  if (GetCapture() || HandleFromParam<HWND>(Message.WParam) != HandleOrNull()) return false;
  TPoint cursor;
  GetCursorPos(&cursor);
  const TPoint point = ScreenToClient(cursor);
  const TRect client = ClientInWindow();
  TCursor shown = crDefault;
  if (ArmEditSizing(point))
    shown = crqvBarEditSizing;
  else if (!FollowsDrag() && PtInRect(GetGripRect(), TPoint{point.X + client.Left, point.Y + client.Top}))
    shown = crSizeAll;
  if (shown == crDefault || !Screen) return false;
  ::SetCursor(Screen->Cursors(shown));
  Message.Result = 1;
  return true;
}

void TqvBarControl::BeginEditSizing() {
  TqvBarEditControl* edit = SizableEdit();
  if (!edit) return;
  FEditWidth = edit->ItemLink()->Width();
  SetMouseCapture(true);
  DrawEditSizingFrame();
}

// The distance from the edge that stays to the pointer, less the caption
// part, is the edit's new width.
void TqvBarControl::FollowEditSizing(TPoint Point) {
  TqvBarEditControl* edit = SizableEdit();
  if (!edit) return;
  const TRect& r = edit->ItemLink()->ItemRect();
  const int reach = FSizeFromRight ? Point.X - r.Left : r.Right - Point.X;
  const int width = std::max(SmallestEditWidth, reach - edit->CaptionPartWidth());
  if (width == FEditWidth) return;
  EraseEditSizingFrame();
  FEditWidth = width;
  DrawEditSizingFrame();
}

void TqvBarControl::FinishEditSizing() {
  FSizingEdit = false;
  EraseEditSizingFrame();
  if (TqvBarEditControl* edit = SizableEdit()) {
    TqvBarItemLink* link = edit->ItemLink();
    if (FEditWidth == link->Width())
      edit->Repaint();
    else
      link->SetUserWidth(FEditWidth);
  }
  FEditWidth = 0;
  SetMouseCapture(false);
}

void TqvBarControl::CancelEditSizing() {
  FSizingEdit = false;
  FEditWidth = 0;
  EraseEditSizingFrame();
  if (TqvBarEditControl* edit = SizableEdit()) edit->Repaint();
}

// The edit part of the link, as wide as the width being sized, from the
// edge that stays.
TRect TqvBarControl::EditSizingFrame() const {
  TqvBarEditControl* edit = SizableEdit();
  if (!edit) return TRect{};
  TRect r = edit->ItemLink()->ItemRect();
  if (FSizeFromRight) {
    r.Left += edit->CaptionPartWidth();
    r.Right = r.Left + FEditWidth;
  } else {
    r.Left = r.Right - FEditWidth;
  }
  return r;
}

void TqvBarControl::DrawEditSizingFrame() {
  if (!HandleAllocated() || !IsRectEmpty(FDrawnSizingFrame)) return;
  FDrawnSizingFrame = EditSizingFrame();
  if (!IsRectEmpty(FDrawnSizingFrame)) InvertFrame(HandleOrNull(), FDrawnSizingFrame);
}

void TqvBarControl::EraseEditSizingFrame() {
  if (IsRectEmpty(FDrawnSizingFrame)) return;
  if (HandleAllocated()) InvertFrame(HandleOrNull(), FDrawnSizingFrame);
  FDrawnSizingFrame = TRect{};
}
