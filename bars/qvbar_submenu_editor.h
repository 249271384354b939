#pragma once
// The submenu editor: shows the links of a sub item, popup menu or
// drop-down menu in a real submenu window below a small captioned window,
// so links can be dragged into it while customizing. One per process.

class TCustomForm;
class TqvBarItemLinks;

// Opens the editor on Links (or points the open one at them).
void ShowSubMenuEditor(TqvBarItemLinks* Links);
// The open editor, or null.
TCustomForm* OpenSubMenuEditor();
// Opens the editor's submenu window (a drag passing over the editor).
void ActivateSubMenuEditor();
// Closes the open editor, if any.
void FreeSubMenuEditor();
