#pragma once
// Context menus the other parts of the controls show through the menus:
// a control's PopupMenu on WM_CONTEXTMENU, and the text-edit window's own
// menu. Both are the defaults of their services (control_services.h).

#include <vector>

#include "platform/controls/text_edit/text_edit_window.h"

class TComponent;
class TControl;

// Shows a control's popup menu at a screen point, (-1, -1) standing for
// the keyboard (the control's top-left corner); false when the menu does
// not pop up by itself (AutoPopup off), so the request goes on.
bool ShowControlPopupMenu(TComponent* PopupMenu, TControl* Control, TPoint ScreenPoint);
// Shows the text-edit window's menu; answers the chosen command, 0 for none.
UINT ShowTextEditMenu(HWND Window, TPoint ScreenPoint, const std::vector<TTextEditMenuItem>& Items);
