/*
 * The manager's form message hook lets every message pass without action.
 */
#include "bars/qvbar_manager.h"

void TqvBarManager::FormWndProcHook(UINT, WPARAM, LPARAM) {}
