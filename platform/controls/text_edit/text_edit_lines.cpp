// The text-edit window's line messages and the mapping between positions
// and client points.

#include <algorithm>

#include "platform/controls/text_edit/text_edit_window.h"

namespace {
int FloorDiv(int A, int B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }
}  // namespace

LRESULT TTextEditWindow::LineIndex(WPARAM WParam) const {
  int line = SignedParam(WParam);
  if (line == -1) line = FLayout.LineFromChar(FModel.Caret());
  if (line < 0 || line >= FLayout.LineCount()) return -1;
  return LRESULT(FLayout.Line(line).Start);
}

// -1 asks for the characters outside the selection on its lines.
LRESULT TTextEditWindow::LineLength(WPARAM WParam) const {
  int32_t pos = SignedParam(WParam);
  if (pos == -1) {
    const TLayoutLine& first = FLayout.Line(FLayout.LineFromChar(FModel.SelStart()));
    const TLayoutLine& last = FLayout.Line(FLayout.LineFromChar(FModel.SelEnd()));
    return LRESULT(FModel.SelStart() - first.Start + last.End() - std::min(last.End(), FModel.SelEnd()));
  }
  std::size_t at = std::min<std::size_t>(std::size_t(std::max(pos, 0)), FModel.Length());
  return LRESULT(FLayout.Line(FLayout.LineFromChar(at)).Length);
}

LRESULT TTextEditWindow::LineFromChar(WPARAM WParam) const {
  int32_t pos = SignedParam(WParam);
  std::size_t at = pos < 0 ? FModel.SelStart() : std::min<std::size_t>(std::size_t(pos), FModel.Length());
  return FLayout.LineFromChar(at);
}

LRESULT TTextEditWindow::GetLine(WPARAM WParam, LPARAM LParam) const {
  auto* out = RecordOf<EM_GETLINE>(LParam);
  int line = SignedParam(WParam);
  if (!out || line < 0 || line >= FLayout.LineCount()) return 0;
  const TLayoutLine& found = FLayout.Line(line);
  *out = FModel.Buffer().Utf8(found.Start, found.Length);
  return LRESULT(found.Length);
}

LRESULT TTextEditWindow::PosFromChar(WPARAM WParam) const {
  int32_t pos = SignedParam(WParam);
  if (pos < 0 || std::size_t(pos) > FModel.Length()) return -1;
  TPoint point = ClientPointOf(std::size_t(pos));
  return MAKELRESULT(point.X, point.Y);
}

LRESULT TTextEditWindow::CharFromPos(LPARAM LParam) const {
  std::size_t pos = CharAtPoint(LParamToPoint(LParam));
  return MAKELRESULT(int(std::min<std::size_t>(pos, 0xFFFF)), FLayout.LineFromChar(pos));
}

TPoint TTextEditWindow::ClientPointOf(std::size_t Pos) const {
  int line = FLayout.LineFromChar(Pos);
  int x = FFormatRect.Left + LineOffset(line) + FLayout.XInLine(line, Pos) - FScrollX;
  return {x, FFormatRect.Top + (line - FFirstLine) * FLayout.LineHeight()};
}

std::size_t TTextEditWindow::CharAtPoint(TPoint Point) const {
  int line = LineAtY(Point.Y);
  return FLayout.CharAtX(line, Point.X - FFormatRect.Left - LineOffset(line) + FScrollX);
}

int TTextEditWindow::LineAtY(int Y) const {
  int line = FFirstLine + FloorDiv(Y - FFormatRect.Top, std::max(1, FLayout.LineHeight()));
  return std::clamp(line, 0, FLayout.LineCount() - 1);
}

// Where a line starts in the formatting rectangle by the alignment style.
// A right-aligned line ends a pixel short of the edge, so that the caret
// after it stands inside and nothing scrolls to show it.
int TTextEditWindow::LineOffset(int Line) const {
  int space = FFormatRect.Width() - FLayout.Line(Line).Width;
  if (space <= 0) return 0;
  switch (Style() & (ES_CENTER | ES_RIGHT)) {
    case ES_CENTER: return space / 2;
    case ES_RIGHT: return space - 1;
    default: return 0;
  }
}
