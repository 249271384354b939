#pragma once
// The item add dialog: creates a new item of a registered item class.

class TqvBarItem;
class TqvBarManager;

// The new item, or null when cancelled.
TqvBarItem* ShowItemAddDialog(TqvBarManager* Manager, int Category);
