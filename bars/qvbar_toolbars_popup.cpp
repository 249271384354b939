// The toolbars popup.
#include "bars/qvbar_toolbars_popup.h"

void ShowToolbarsPopup(TCustomqvBarControl*, TqvBarManager*, TPoint) {}
