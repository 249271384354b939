// The add-group-items dialog.
#include "bars/qvbar_add_group_items_dialog.h"

bool ShowAddGroupItemsDialog(TqvBarGroup*, std::vector<TComponent*>&) { return false; }
