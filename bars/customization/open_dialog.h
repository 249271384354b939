#pragma once
// The open customization dialog. The bars treat it apart from the other
// forms: activating it keeps the floating bars of the manager it
// customizes, and it shows and hides with the form it customizes.
// Unit qvBar.

#include "platform/win/types.h"

class TCustomForm;

// The dialog, or null while none is open.
TCustomForm* CustomizingForm();
// The dialog sets itself when it opens and null when it closes.
void SetCustomizingForm(TCustomForm* Form);
// The dialog follows a window move (PosFlags of its WINDOWPOS) that shows
// or hides the form it customizes; nothing while no dialog is open.
void FollowWithCustomizingForm(UINT PosFlags);
