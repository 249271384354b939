// The text-edit window's clipboard, undo and context menu. Copy and cut are
// refused while a password character is set; read-only text is never
// changed by them. Pasted text is converted by the case style, cut to the
// limit and freed of invalid UTF-8.

#include "platform/controls/text_edit/text_edit_window.h"

#include "platform/controls/control_services.h"
#include "platform/win/clipboard.h"
#include "platform/win/coordinates.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"

LRESULT TTextEditWindow::Copy() {
  if (!FModel.CanCopy()) return 0;
  SetClipboardText(FModel.SelText());
  return 1;
}

LRESULT TTextEditWindow::Cut() {
  if (FModel.ReadOnly() || !FModel.CanCopy()) return 0;
  SetClipboardText(FModel.SelText());
  ApplyResult(FModel.DeleteSelection());
  return 1;
}

LRESULT TTextEditWindow::Paste() {
  if (FModel.ReadOnly() || !IsClipboardFormatAvailable(CF_TEXT)) return 0;
  ApplyResult(FModel.ReplaceSelection(GetClipboardText(), TEditSource::User));
  return 1;
}

LRESULT TTextEditWindow::Clear() {
  ApplyResult(FModel.DeleteSelection());
  return 1;
}

LRESULT TTextEditWindow::CanPaste() const { return IsClipboardFormatAvailable(CF_TEXT); }

LRESULT TTextEditWindow::Undo() { return FModel.Undo(); }

LRESULT TTextEditWindow::Redo() { return FModel.Redo(); }

// Only the edit flavour has a menu of its own, and a parent that handles
// the request first (a popup menu of a control up the chain) takes
// precedence over it; (-1, -1) asks for it at the caret. Answers whether a
// menu was shown.
LRESULT TTextEditWindow::ContextMenu(WPARAM WParam, LPARAM LParam) {
  if (LRESULT handled = DefWindowProc(FWindow, WM_CONTEXTMENU, WParam, LParam)) return handled;
  if (FFlavour == TTextEditFlavour::Rich || !IsWindow(FWindow)) return 0;
  TPoint point = LParamToPoint(LParam);
  if (point.X == -1 && point.Y == -1) {
    point = ClientPointOf(FModel.Caret());
    ClientToScreen(FWindow, &point);
  }
  TTextEditMenuProc proc = ControlServices().TextEditMenu;
  UINT command = proc(FWindow, point, MenuItems());
  if (IsWindow(FWindow) && command) SendCommand(command);
  return 1;
}

std::vector<TTextEditMenuItem> TTextEditWindow::MenuItems() const {
  bool writable = !FModel.ReadOnly();
  bool selected = FModel.SelLength() > 0;
  return {
      {"&Undo", EM_UNDO, writable && FModel.CanUndo()},
      {"", 0, false},
      {"Cu&t", WM_CUT, writable && FModel.CanCopy()},
      {"&Copy", WM_COPY, FModel.CanCopy()},
      {"&Paste", WM_PASTE, writable && CanPaste()},
      {"&Delete", WM_CLEAR, writable && selected},
      {"", 0, false},
      {"Select &All", EM_SETSEL, FModel.SelLength() != FModel.Length()},
  };
}
