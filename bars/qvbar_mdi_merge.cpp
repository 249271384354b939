#include "bars/qvbar_manager.h"

void TqvBarManager::MDIChildChange() {}
