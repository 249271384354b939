#pragma once
// The steps of the MDI emulation (mdi_client.h) that other parts of the
// window layer take. For the layer's own use.

#include "platform/win/types.h"

struct TWindowRecord;

void RegisterMdiClientClass();
// A child window with WS_EX_MDICHILD whose parent is an MDI client.
bool IsMdiChild(const TWindowRecord& Record);
bool IsMaximizedMdiChild(const TWindowRecord& Record);
// Makes Child the active child of its client. An active one that was
// Placed (moved or sized) hears WM_CHILDACTIVATE again, so those who
// follow the active child see it maximised or restored; else nothing.
void ActivateMdiChild(HWND Child, bool Placed = false);
// A press in Target activates the MDI child holding it.
void ActivateMdiChildHolding(HWND Target);
// The active child Leaving is hidden or going: the next visible child, or
// none, takes over.
void HandOffMdiActivation(HWND Leaving);
// The frame's caption changed activation: its active child's follows.
void PassFrameActivation(HWND Frame, bool Active);
// The default handling of WM_MDIACTIVATE in an MDI child: the child
// gaining activation in an active frame takes the focus.
void TakeFocusOnMdiActivation(HWND Child, LPARAM Gaining);
