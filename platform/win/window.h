#pragma once
// Windows: creation and destruction, the tree of parents and owners, styles,
// text, procedures and per-window data. Every function accepts a stale or
// null handle and answers false, 0 or an empty value.

#include <string>
#include <string_view>

#include "platform/gfx/gdi_object.h"
#include "platform/win/message_codes.h"
#include "platform/win/messages.h"
#include "platform/win/styles.h"
#include "platform/win/types.h"

class TObject;

constexpr int CW_USEDEFAULT = int(0x80000000);

// Sends WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE, then shows
// the window when WS_VISIBLE was asked. A child needs a live Parent; for any
// other window Parent names the owner (its top-level window is taken).
// Answers 0 for an unknown class, a refused creation or a dead parent.
HWND CreateWindowEx(DWORD ExStyle, std::string_view ClassName, std::string_view WindowName, DWORD Style,
                    int X, int Y, int Width, int Height, HWND Parent, intptr_t IdOrMenu = 0,
                    void* Param = nullptr);
// Destroys owned windows first, then sends WM_DESTROY to the window and to
// its children (parent first) and WM_NCDESTROY (children first). Safe from
// inside the window's own handlers and from hooks.
bool DestroyWindow(HWND Window);
bool IsWindow(HWND Window);

// State.
bool IsWindowVisible(HWND Window);  // it and all its parents are visible
bool IsWindowEnabled(HWND Window);
// Sends WM_ENABLE; a window losing the focus or capture by it gives them up.
// Answers whether it was disabled before.
bool EnableWindow(HWND Window, bool Enable);
bool IsIconic(HWND Window);
bool IsZoomed(HWND Window);

// The tree.
enum : UINT { GW_HWNDFIRST = 0, GW_HWNDLAST = 1, GW_HWNDNEXT = 2, GW_HWNDPREV = 3, GW_OWNER = 4, GW_CHILD = 5 };
enum : UINT { GA_PARENT = 1, GA_ROOT = 2, GA_ROOTOWNER = 3 };
// The parent of a child, the owner of a WS_POPUP window, 0 otherwise.
HWND GetParent(HWND Window);
// Moves a child to another parent, or to top level when NewParent is 0.
// Answers the former parent.
HWND SetParent(HWND Window, HWND NewParent);
HWND GetAncestor(HWND Window, UINT Flags);
bool IsChild(HWND Parent, HWND Window);
HWND GetWindow(HWND Window, UINT Command);
HWND GetTopWindow(HWND Parent);  // the top child, or the top top-level window for 0
HWND GetDesktopWindow();         // a handle that stands for the screen
using WNDENUMPROC = std::function<bool(HWND)>;
// All descendants, parents before their children, in z-order; stops when
// Proc answers false.
bool EnumChildWindows(HWND Parent, const WNDENUMPROC& Proc);
bool EnumWindows(const WNDENUMPROC& Proc);  // top-level windows, top first
int GetDlgCtrlID(HWND Window);
HWND GetDlgItem(HWND Parent, int Id);

// Class, styles and data.
std::string GetClassName(HWND Window);
enum : int { GWLP_WNDPROC = -4, GWLP_HWNDPARENT = -8, GWLP_ID = -12, GWL_STYLE = -16, GWL_EXSTYLE = -20,
             GWLP_USERDATA = -21 };
// GWL_STYLE, GWL_EXSTYLE, GWLP_ID, GWLP_USERDATA, GWLP_HWNDPARENT (the owner).
// Changing style bits does not recompute the frame: SetWindowPos with
// SWP_FRAMECHANGED does.
intptr_t GetWindowLongPtr(HWND Window, int Index);
intptr_t SetWindowLongPtr(HWND Window, int Index, intptr_t Value);

// Procedures. SubclassWindow installs Proc and answers the former one, which
// Proc calls through CallWindowProc for what it does not handle.
WNDPROC GetWindowProc(HWND Window);
WNDPROC SubclassWindow(HWND Window, WNDPROC Proc);
LRESULT DefWindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

// Named properties.
bool SetProp(HWND Window, std::string_view Name, intptr_t Value);
intptr_t GetProp(HWND Window, std::string_view Name);
intptr_t RemoveProp(HWND Window, std::string_view Name);

// The object that owns the window and handles its messages, set when it
// makes the window and cleared when it lets go; null when none.
void SetWindowControl(HWND Window, TObject* Control);
TObject* GetWindowControl(HWND Window);

// Text, through WM_SETTEXT and WM_GETTEXT; strings are UTF-8 and 8-bit clean.
bool SetWindowText(HWND Window, std::string_view Text);
std::string GetWindowText(HWND Window);
int GetWindowTextLength(HWND Window);
