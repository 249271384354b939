#pragma once
// The add-group-items dialog: picks items and groups for a bar group.

#include <vector>

class TComponent;
class TqvBarGroup;

// True when confirmed; List receives the chosen items and groups.
bool ShowAddGroupItemsDialog(TqvBarGroup* Group, std::vector<TComponent*>& List);
