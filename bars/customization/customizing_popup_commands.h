#pragma once
// What the customizing popup's items do to the link the popup acts on
// (CustomizingPopupItemLink). They run after the popup has closed, so they
// reach the link only through that process-wide state.
// Unit qvBar.

class TObject;

// The click of every command item, told apart by the item's Tag.
void CustomizingCommandClick(TObject* Sender);
// The name edit's text was confirmed: a new caption for the link, or, when
// blank, the popup closes and says that a name is needed.
void CustomizingNameConfirmed(TObject* Sender);
