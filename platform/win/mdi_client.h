#pragma once
// A minimal multiple-document interface, kept by the window layer.
//
// A window of the class "MDICLIENT" (every window system has it) is a child
// of its frame and hosts the frame's documents: child windows made with
// WS_CHILD and WS_EX_MDICHILD as its children, framed and captioned by the
// layer. At most one of them is active. Activating one (a click in it,
// SetWindowPos or ShowWindow without "no activate", WM_MDIACTIVATE to the
// client) sends, in this order: WM_NCACTIVATE (0) and WM_MDIACTIVATE to the
// child losing the activation, then WM_NCACTIVATE (1), WM_MDIACTIVATE and
// WM_CHILDACTIVATE to the child gaining it. WM_MDIACTIVATE carries the
// child losing it in wParam and the child gaining it in lParam (either may
// be 0). They are sent, so call-window hooks see them. A child hidden,
// minimised or destroyed while active hands the activation to the next
// visible child.
//
// A maximised child fills the client's client area, without its caption and
// frame, and follows the client's size. Activating a child while the active
// one is maximised restores that one and maximises the new one. A minimised
// child is hidden (there is no row of icons); restoring shows it again.
//
// The frame's default handling hands WM_NCACTIVATE on to the active child,
// so its caption follows the frame's activation.
//
// The client's messages:
//   WM_MDIACTIVATE   wParam: the child to activate.
//   WM_MDIGETACTIVE  answers the active child or 0; lParam, when not 0, is
//                    PackRecord<WM_MDIGETACTIVE>(&maximized), set to whether
//                    that child is maximised.
//   WM_MDIMAXIMIZE, WM_MDIRESTORE, WM_MDIDESTROY  wParam: the child.
//   WM_MDINEXT       wParam: the child to start from (0: the active one);
//                    lParam not 0: the previous child instead of the next.

#include <vector>

#include "platform/win/types.h"

inline constexpr const char* MDICLIENT = "MDICLIENT";

// The MDI client among Frame's children, or 0.
HWND FindMdiClient(HWND Frame);
// The client hosting Child, or 0 when Child is not an MDI child.
HWND MdiClientOf(HWND Child);
// The MDI children of Client, top of the z-order first.
std::vector<HWND> MdiChildren(HWND Client);
