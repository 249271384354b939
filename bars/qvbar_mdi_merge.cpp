/*
 * Reports no active MDI child and takes no action when the MDI child changes.
 */
#include "bars/qvbar_manager.h"

HWND TqvBarManager::ActiveMDIChild() const { return nullptr; }

void TqvBarManager::MDIChildChange() {}
