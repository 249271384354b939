/*
 * Both lookups answer false: no popup or shortcut is handled from links.
 */
#include "bars/qvbar_manager.h"

bool TqvBarManager::PopupFromLinks(TControl*, HWND, TPoint) { return false; }

bool TqvBarManager::ShortCutFromLinks(TControl*, TShortCut) { return false; }
