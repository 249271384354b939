// The customization dialog.
#include "bars/qvbar_customizing_dialog.h"

void ShowCustomizingForm(TqvBarManager*, bool) {}

void CustomizingFormSelectItem(TqvBarItem*, bool) {}

void CustomizingFormRefreshCommands() {}

void CustomizingFormShowCommandsPage() {}

// Answers -2 for every point; the other entries here take no action with their arguments.
int CustomizingFormCategoryAt(TPoint) { return -2; }

void CustomizingFormSelectCategory(int) {}
