// The item add dialog.
#include "bars/qvbar_item_add_dialog.h"

TqvBarItem* ShowItemAddDialog(TqvBarManager*, int) { return nullptr; }
