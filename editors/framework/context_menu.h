#pragma once
// What the editors' own context menus share: whether a menu of the editor
// or of one of its parents takes the request first, and where a keyboard
// request opens.
// Unit qvEditor.

#include "platform/gfx/geometry.h"

class TControl;
class TWinControl;

bool HasPopupMenuUpTheChain(TControl* Control);
// At the caret when the control owns it, else at the client's top-left;
// kept inside the client width; in screen coordinates.
TPoint KeyboardMenuPoint(TWinControl* Control);
