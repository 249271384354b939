// The text-edit window's keys. Clipboard and undo keys send their messages
// to the window itself, so that a subclass sees them as it sees the menu's.
// Keys the window has no use for get the default handling (Shift+F10 asks
// for the context menu, F1 for help).

#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/win/bell.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

namespace {
bool IsValidCodePoint(WPARAM Char) { return Char <= 0x10FFFF && (Char < 0xD800 || Char > 0xDFFF); }
}  // namespace

LRESULT TTextEditWindow::KeyDown(WPARAM Key, LPARAM LParam) {
  bool shift = IsKeyDown(VK_SHIFT);
  bool ctrl = IsKeyDown(VK_CONTROL);
  if (ClipboardKey(Key, shift, ctrl)) return 0;
  if (Key == VK_DELETE) DeleteKey(ctrl);
  else if (Key == VK_INSERT && !shift && !ctrl) ToggleOverwrite();
  else if (!MoveKey(Key, shift, ctrl)) return DefWindowProc(FWindow, WM_KEYDOWN, Key, LParam);
  return 0;
}

bool TTextEditWindow::ClipboardKey(WPARAM Key, bool Shift, bool Ctrl) {
  UINT message = 0;
  if (Ctrl && !Shift && (Key == 'C' || Key == VK_INSERT)) message = WM_COPY;
  else if ((Ctrl && Key == 'X') || (Shift && !Ctrl && Key == VK_DELETE)) message = WM_CUT;
  else if ((Ctrl && Key == 'V') || (Shift && !Ctrl && Key == VK_INSERT)) message = WM_PASTE;
  else if (Ctrl && Key == 'Z') message = EM_UNDO;
  else if (Ctrl && Key == 'Y') message = EM_REDO;
  else if (Ctrl && Key == 'A') message = EM_SETSEL;
  if (!message) return false;
  SendCommand(message);
  return true;
}

// Select All is EM_SETSEL over the whole text.
void TTextEditWindow::SendCommand(UINT Command) {
  SendMessage(FWindow, Command, 0, Command == EM_SETSEL ? -1 : 0);
}

// Ctrl+Delete deletes up to the next word.
void TTextEditWindow::DeleteKey(bool Ctrl) {
  FGoalX = -1;
  if (Ctrl && FModel.SelLength() == 0) FModel.MoveCaret(FModel.Buffer().NextWordStart(FModel.Caret()), true);
  ApplyResult(FModel.DeleteForward());
}

bool TTextEditWindow::MoveKey(WPARAM Key, bool Shift, bool Ctrl) {
  std::size_t target;
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT: target = HorizontalTarget(Key, Shift, Ctrl); break;
    case VK_HOME:
    case VK_END: target = LineEdgeTarget(Key, Ctrl); break;
    case VK_UP:
    case VK_DOWN:
      if (!Multiline()) return MoveKey(Key == VK_UP ? VK_LEFT : VK_RIGHT, Shift, Ctrl);
      target = VerticalTarget(Key == VK_UP ? -1 : 1);
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      if (!Multiline()) return false;
      int lines = Key == VK_PRIOR ? -VisibleLineCount() : VisibleLineCount();
      target = VerticalTarget(lines);
      ScrollLines(lines);
      break;
    }
    default: return false;
  }
  if (Key != VK_UP && Key != VK_DOWN && Key != VK_PRIOR && Key != VK_NEXT) FGoalX = -1;
  FModel.MoveCaret(target, Shift);
  return true;
}

// Without Shift, Left and Right first collapse a selection to its side.
std::size_t TTextEditWindow::HorizontalTarget(WPARAM Key, bool Shift, bool Ctrl) const {
  const TTextBuffer& buffer = FModel.Buffer();
  std::size_t caret = FModel.Caret();
  if (!Shift && !Ctrl && FModel.SelLength() > 0) return Key == VK_LEFT ? FModel.SelStart() : FModel.SelEnd();
  if (Ctrl) return Key == VK_LEFT ? buffer.PreviousWordStart(caret) : buffer.NextWordStart(caret);
  return Key == VK_LEFT ? buffer.PreviousPosition(caret) : buffer.NextPosition(caret);
}

std::size_t TTextEditWindow::LineEdgeTarget(WPARAM Key, bool Ctrl) const {
  if (Ctrl || !Multiline()) return Key == VK_HOME ? 0 : FModel.Length();
  int line = FLayout.LineFromChar(FModel.Caret());
  return Key == VK_HOME ? FLayout.Line(line).Start : FLayout.CharAtX(line, INT32_MAX / 2);
}

// Up and Down keep the X where a run of them started.
std::size_t TTextEditWindow::VerticalTarget(int Lines) {
  int line = FLayout.LineFromChar(FModel.Caret());
  if (FGoalX < 0) FGoalX = LineOffset(line) + FLayout.XInLine(line, FModel.Caret());
  int target = std::clamp(line + Lines, 0, FLayout.LineCount() - 1);
  if (target == line) return FModel.Caret();
  return FLayout.CharAtX(target, FGoalX - LineOffset(target));
}

// Control characters other than the break and Tab are ignored; a character
// the limit refuses rings the bell.
LRESULT TTextEditWindow::Char(WPARAM Char) {
  FGoalX = -1;
  if (Char == U'\b') {
    ApplyResult(FModel.DeleteBackward());
    return 0;
  }
  bool breakOrTab = Char == U'\r' || Char == U'\n' || Char == U'\t';
  if (breakOrTab && !Multiline()) return 0;
  if (!breakOrTab && (Char < 0x20 || Char == 0x7F || !IsValidCodePoint(Char))) return 0;
  TEditResult result = FModel.TypeChar(Char == U'\n' ? U'\r' : char32_t(Char));
  if (result.Truncated && !result.Changed) MessageBeep(MB_OK);
  ApplyResult(result);
  return 0;
}
