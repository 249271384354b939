// The name dialog.
#include "bars/qvbar_name_dialog.h"

bool ShowNameDialog(std::string&, bool, int, TqvBar*, TqvBarManager*) { return false; }
