/*
 * Keeps the open customization dialog in one file-level pointer, null until set.
 */
#include "bars/qvbar_customizing_form.h"

namespace {
TCustomForm* OpenDialog = nullptr;
}  // namespace

TCustomForm* BarCustomizingForm() { return OpenDialog; }

void SetBarCustomizingForm(TCustomForm* Form) { OpenDialog = Form; }
