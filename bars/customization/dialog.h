#pragma once
// The customization dialog of a bar manager: one per process, modeless,
// open while its manager customizes; every form with bars is disabled
// meanwhile.
// Unit qvBarCustForm.

#include "platform/gfx/geometry.h"

class TqvBar;
class TqvBarCustomizingForm;
class TqvBarItem;
class TqvBarManager;

// Opens (Show) or closes the dialog for Manager.
void ShowCustomizingForm(TqvBarManager* Manager, bool Show);
// The open dialog, or null.
TqvBarCustomizingForm* CurrentCustomizingForm();

// What the rest of the bars tell the open dialog; each does nothing while
// no dialog is open.
// The item's category row and then the item's row are selected.
void CustomizingFormSelectItem(TqvBarItem* Item, bool Force);
// The command list is refilled, keeping its current row.
void CustomizingFormRefreshCommands();
// The Commands page is shown.
void CustomizingFormShowCommandsPage();
// The category row under ScreenPoint: -2 when the point is not over the
// category list, -1 below its last row.
int CustomizingFormCategoryAt(TPoint ScreenPoint);
void CustomizingFormSelectCategory(int Row);
// The category of the selected category row, -1 without one.
int CustomizingFormSelectedCategory();
// The manager's Help button settings changed.
void CustomizingFormHelpButtonChanged();
// An item or a group of the customized manager was renamed.
void CustomizingFormItemRenamed();
void CustomizingFormGroupRenamed();
// The manager's style changed: the commands and options follow it.
void CustomizingFormStyleChanged();
// One of the manager's options changed.
void CustomizingFormOptionsChanged();
// A bar's caption or visibility changed.
void CustomizingFormBarChanged(TqvBar* Bar);
// An item is being destroyed.
void CustomizingFormItemDestroyed(TqvBarItem* Item);
