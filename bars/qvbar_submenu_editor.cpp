// The submenu editor.
#include "bars/qvbar_submenu_editor.h"

void ShowSubMenuEditor(TqvBarItemLinks*) {}

// Always returns null, so every caller sees no editor open.
TCustomForm* OpenSubMenuEditor() { return nullptr; }

void ActivateSubMenuEditor() {}

void FreeSubMenuEditor() {}
