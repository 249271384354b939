#pragma once
// Items made for a popup (the toolbars and customizing popups) are listed
// as temporary; those without links left are freed together.
// Unit qvBar.

class TqvBarItem;

void AddTemporaryItem(TqvBarItem* Item);
void RemoveTemporaryItem(TqvBarItem* Item);
bool IsTemporaryItem(const TqvBarItem* Item);
// Frees every temporary item that no link names any more.
void FreeUnusedTemporaryItems();
