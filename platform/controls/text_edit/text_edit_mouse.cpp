// The text-edit window's mouse: a press places the caret and captures the
// mouse, dragging extends the selection (scrolling while the pointer is
// outside the text), a double click selects a word, Shift extends, and a
// press in the selection bar selects the line.

#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

namespace {
// This timer id is used only for scrolling while a drag is outside the formatting rectangle;
// AutoScrollInterval is its period.
constexpr uintptr_t AutoScrollTimer = 1;
constexpr UINT AutoScrollInterval = 100;
}  // namespace

LRESULT TTextEditWindow::ButtonDown(WPARAM Keys, LPARAM Point) {
  // Setting the focus runs focus handlers that may destroy the window, hence the IsWindow check
  // before anything else touches it.
  if (GetFocus() != FWindow) ::SetFocus(FWindow);
  if (!IsWindow(FWindow)) return 0;
  TPoint point = LParamToPoint(Point);
  FGoalX = -1;
  // A single press ends any word-wise selection left over from a double click.
  FSelectingWords = false;
  if (InSelectionBar(point)) SelectLineAt(point);
  else FModel.MoveCaret(CharAtPoint(point), Keys & MK_SHIFT);
  FSelecting = true;
  // Capture keeps the moves and the release coming when the pointer leaves the window.
  SetCapture(FWindow);
  return 0;
}

LRESULT TTextEditWindow::DoubleClick(LPARAM Point) {
  // The word found here stays as the anchor word that DragTo grows from.
  FModel.Buffer().WordAt(CharAtPoint(LParamToPoint(Point)), FWordAnchorStart, FWordAnchorEnd);
  FModel.Select(FWordAnchorStart, FWordAnchorEnd);
  FSelecting = true;
  FSelectingWords = true;
  SetCapture(FWindow);
  return 0;
}

LRESULT TTextEditWindow::MouseMove(LPARAM Point) {
  if (!FSelecting || GetCapture() != FWindow) return 0;
  // Kept for Timer, which repeats the drag at this last point after each scroll.
  FLastMouse = LParamToPoint(Point);
  DragTo(FLastMouse);
  bool outside = FLastMouse.Y < FFormatRect.Top || FLastMouse.Y >= FFormatRect.Bottom ||
                 FLastMouse.X < FFormatRect.Left || FLastMouse.X >= FFormatRect.Right;
  // The timer runs only while the pointer is outside the formatting rectangle.
  if (outside) SetTimer(FWindow, AutoScrollTimer, AutoScrollInterval);
  else KillTimer(FWindow, AutoScrollTimer);
  return 0;
}

LRESULT TTextEditWindow::ButtonUp() {
  if (!FSelecting) return 0;
  // Cleared before ReleaseCapture, so the CaptureChanged that follows finds no drag left to end.
  FSelecting = false;
  KillTimer(FWindow, AutoScrollTimer);
  if (GetCapture() == FWindow) ReleaseCapture();
  return 0;
}

LRESULT TTextEditWindow::CaptureChanged() {
  // Capture taken by another window ends the drag as a release would, without releasing anything.
  FSelecting = false;
  KillTimer(FWindow, AutoScrollTimer);
  return 0;
}

LRESULT TTextEditWindow::Timer(WPARAM Id) {
  if (Id != AutoScrollTimer || !FSelecting) return 0;
  if (FLastMouse.Y < FFormatRect.Top) ScrollLines(-1);
  if (FLastMouse.Y >= FFormatRect.Bottom) ScrollLines(1);
  if (FLastMouse.X < FFormatRect.Left) ScrollHorizontally(-FMeasurer->AverageCharWidth());
  if (FLastMouse.X >= FFormatRect.Right) ScrollHorizontally(FMeasurer->AverageCharWidth());
  // Dragging again to the same point extends the selection into the text just scrolled in.
  DragTo(FLastMouse);
  return 0;
}

// After a double click the selection grows by whole words.
void TTextEditWindow::DragTo(TPoint Point) {
  std::size_t pos = CharAtPoint(Point);
  if (!FSelectingWords) {
    FModel.MoveCaret(pos, true);
    return;
  }
  std::size_t start, end;
  FModel.Buffer().WordAt(pos, start, end);
  // Example: anchor word 10..15; pointer at 3 in word 2..6 gives Select(15, 2); pointer at 20 in
  // word 18..22 gives Select(10, 22); pointer inside the anchor word keeps 10..15.
  if (pos < FWordAnchorStart) FModel.Select(FWordAnchorEnd, start);
  else FModel.Select(FWordAnchorStart, std::max(end, FWordAnchorEnd));
}

bool TTextEditWindow::InSelectionBar(TPoint Point) const {
  return HasStyle(ES_SELECTIONBAR) && Point.X < FFormatRect.Left;
}

void TTextEditWindow::SelectLineAt(TPoint Point) {
  const TLayoutLine& line = FLayout.Line(LineAtY(Point.Y));
  FModel.Select(line.Start, line.Next());
}
