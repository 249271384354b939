// Unit qvEditor.
#include "editors/framework/context_menu.h"

#include <algorithm>

#include "platform/controls/win_control.h"
#include "platform/win/caret.h"

// Walks from Control up through each Parent and answers true at the first control, Control itself
// included, that has a popup menu; a null Control gives false.
bool HasPopupMenuUpTheChain(TControl* Control) {
  for (TControl* c = Control; c; c = c->Parent())
    if (c->PopupMenuComponent()) return true;
  return false;
}

TPoint KeyboardMenuPoint(TWinControl* Control) {
  TPoint caret{0, 0};
  if (GetCaretOwner() == Control->HandleOrNull()) GetCaretPos(&caret);
  // Clamped to 0 through the client's right edge; a negative Right counts as 0.
  caret.X = std::clamp(caret.X, 0, std::max(Control->ClientRect().Right, 0));
  return Control->ClientToScreen(caret);
}
