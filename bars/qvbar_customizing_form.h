#pragma once
// The open customization dialog. The dialog names itself while it is open
// and clears the name before it goes; the hooks reroute clicks to the bars
// of the forms it disables.

class TCustomForm;

TCustomForm* BarCustomizingForm();
void SetBarCustomizingForm(TCustomForm* Form);
