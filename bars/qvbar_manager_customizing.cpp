// Entering and leaving customizing mode, the "&Customize..." command and
// the toolbars popup's links.
#include "bars/qvbar_manager.h"

void TqvBarManager::SetCustomizing(bool Value) { FIsCustomizing = Value; }

void TqvBarManager::AddCustomizeCommand(TqvBarItemLinks*, bool, const TMetaClass*) {}

void TqvBarManager::FillToolbarsPopup(TqvBarItemLinks*) {}
