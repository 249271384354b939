// Unit qvBar.
#include "bars/customization/open_dialog.h"

#include "platform/controls/form.h"
#include "platform/win/window_pos.h"

namespace {
TCustomForm* OpenDialog = nullptr;
}  // namespace

TCustomForm* CustomizingForm() { return OpenDialog; }

void SetCustomizingForm(TCustomForm* Form) { OpenDialog = Form; }

void FollowWithCustomizingForm(UINT PosFlags) {
  // Nothing happens while no dialog is set or before its window exists.
  if (!OpenDialog || !OpenDialog->HandleAllocated()) return;
  // Each flag acts on its own; a move with neither flag changes nothing.
  if (PosFlags & SWP_SHOWWINDOW) ShowWindow(OpenDialog->Handle(), SW_SHOW);
  if (PosFlags & SWP_HIDEWINDOW) ShowWindow(OpenDialog->Handle(), SW_HIDE);
}
