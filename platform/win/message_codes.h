#pragma once
// Values carried in message parameters: hit-test codes, key and button
// flags, activation codes, size types, scroll codes, dialog codes, system
// commands and the records some messages point to.

#include <string>

#include "platform/win/message_record.h"
#include "platform/win/messages.h"
#include "platform/win/types.h"

// WM_NCHITTEST answers.
enum : int {
  HTERROR = -2,
  HTTRANSPARENT = -1,
  HTNOWHERE = 0,
  HTCLIENT = 1,
  HTCAPTION = 2,
  HTSYSMENU = 3,
  HTGROWBOX = 4,
  HTSIZE = HTGROWBOX,
  HTMENU = 5,
  HTHSCROLL = 6,
  HTVSCROLL = 7,
  HTMINBUTTON = 8,
  HTMAXBUTTON = 9,
  HTLEFT = 10,
  HTRIGHT = 11,
  HTTOP = 12,
  HTTOPLEFT = 13,
  HTTOPRIGHT = 14,
  HTBOTTOM = 15,
  HTBOTTOMLEFT = 16,
  HTBOTTOMRIGHT = 17,
  HTBORDER = 18,
  HTCLOSE = 20,
  HTHELP = 21,
};

// Key and button state in mouse messages.
enum : WPARAM {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};
constexpr int WHEEL_DELTA = 120;
constexpr int GET_WHEEL_DELTA_WPARAM(WPARAM Value) { return int16_t(HIWORD(Value)); }
constexpr WORD GET_KEYSTATE_WPARAM(WPARAM Value) { return LOWORD(Value); }

// WM_ACTIVATE and WM_MOUSEACTIVATE.
enum : int { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
enum : int { MA_ACTIVATE = 1, MA_ACTIVATEANDEAT = 2, MA_NOACTIVATE = 3, MA_NOACTIVATEANDEAT = 4 };

// WM_SIZE types.
enum : int { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };

// WM_SHOWWINDOW reasons (lParam).
enum : int { SW_PARENTCLOSING = 1, SW_PARENTOPENING = 3 };

// WM_HSCROLL and WM_VSCROLL codes.
enum : int {
  SB_LINEUP = 0,
  SB_LINELEFT = 0,
  SB_LINEDOWN = 1,
  SB_LINERIGHT = 1,
  SB_PAGEUP = 2,
  SB_PAGELEFT = 2,
  SB_PAGEDOWN = 3,
  SB_PAGERIGHT = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_LEFT = 6,
  SB_BOTTOM = 7,
  SB_RIGHT = 7,
  SB_ENDSCROLL = 8,
};

// WM_GETDLGCODE answers.
enum : LRESULT {
  DLGC_WANTARROWS = 0x0001,
  DLGC_WANTTAB = 0x0002,
  DLGC_WANTALLKEYS = 0x0004,
  DLGC_WANTMESSAGE = 0x0004,
  DLGC_HASSETSEL = 0x0008,
  DLGC_DEFPUSHBUTTON = 0x0010,
  DLGC_UNDEFPUSHBUTTON = 0x0020,
  DLGC_RADIOBUTTON = 0x0040,
  DLGC_WANTCHARS = 0x0080,
  DLGC_STATIC = 0x0100,
  DLGC_BUTTON = 0x2000,
};

// WM_SYSCOMMAND commands.
enum : WPARAM {
  SC_SIZE = 0xF000,
  SC_MOVE = 0xF010,
  SC_MINIMIZE = 0xF020,
  SC_MAXIMIZE = 0xF030,
  SC_NEXTWINDOW = 0xF040,
  SC_CLOSE = 0xF060,
  SC_KEYMENU = 0xF100,
  SC_RESTORE = 0xF120,
};

// The low four bits of SC_MOVE and SC_SIZE: how the loop was started.
// SC_MOVE | HTCAPTION is a press on the caption; SC_SIZE | WMSZ_ a press on
// a sizing edge. WM_SIZING carries the WMSZ_ edge.
enum : int {
  WMSZ_LEFT = 1,
  WMSZ_RIGHT = 2,
  WMSZ_TOP = 3,
  WMSZ_TOPLEFT = 4,
  WMSZ_TOPRIGHT = 5,
  WMSZ_BOTTOM = 6,
  WMSZ_BOTTOMLEFT = 7,
  WMSZ_BOTTOMRIGHT = 8,
};

// WM_GETICON: which of a window's icons.
enum : WPARAM { ICON_SMALL = 0, ICON_BIG = 1 };

// WM_SETTINGCHANGE actions.
enum : UINT { SPI_GETWORKAREA = 48, SPI_SETWORKAREA = 47, SPI_GETNONCLIENTMETRICS = 41,
              SPI_SETNONCLIENTMETRICS = 42, SPI_GETICONTITLELOGFONT = 31, SPI_SETICONTITLELOGFONT = 34,
              SPI_GETWHEELSCROLLLINES = 104 };

// lParam of WM_NCCREATE and WM_CREATE.
struct CREATESTRUCT {
  void* lpCreateParams = nullptr;
  HWND hwndParent = nullptr;
  intptr_t hMenu = 0;
  int cy = 0;
  int cx = 0;
  int y = 0;
  int x = 0;
  DWORD style = 0;
  std::string lpszName;
  std::string lpszClass;
  DWORD dwExStyle = 0;
};

// lParam of WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED.
struct WINDOWPOS {
  HWND hwnd = nullptr;
  HWND hwndInsertAfter = nullptr;
  int x = 0;
  int y = 0;
  int cx = 0;
  int cy = 0;
  UINT flags = 0;
};

// lParam of WM_NCCALCSIZE: rgrc[0] is the proposed window rectangle in
// parent coordinates on entry and the client rectangle on return.
struct NCCALCSIZE_PARAMS {
  TRect rgrc[3];
  WINDOWPOS* lppos = nullptr;
};

// lParam of WM_GETMINMAXINFO.
struct MINMAXINFO {
  TPoint ptReserved;
  TPoint ptMaxSize;
  TPoint ptMaxPosition;
  TPoint ptMinTrackSize;
  TPoint ptMaxTrackSize;
};

// lParam of WM_HELP.
enum : int { HELPINFO_WINDOW = 1, HELPINFO_MENUITEM = 2 };
struct HELPINFO {
  int iContextType = HELPINFO_WINDOW;
  int iCtrlId = 0;
  HWND hItemHandle = nullptr;
  DWORD dwContextId = 0;
  TPoint MousePos;
};

// lParam of WM_NOTIFY: who sent it and what happened.
struct NMHDR {
  HWND hwndFrom = nullptr;
  uintptr_t idFrom = 0;
  UINT code = 0;
};

// The records the window messages carry (see message_record.h).
MESSAGE_RECORD(WM_NCCREATE, const CREATESTRUCT);
MESSAGE_RECORD(WM_CREATE, const CREATESTRUCT);
MESSAGE_RECORD(WM_WINDOWPOSCHANGING, WINDOWPOS);
MESSAGE_RECORD(WM_WINDOWPOSCHANGED, WINDOWPOS);
MESSAGE_RECORD(WM_NCCALCSIZE, NCCALCSIZE_PARAMS);
MESSAGE_RECORD(WM_GETMINMAXINFO, MINMAXINFO);
MESSAGE_RECORD(WM_HELP, HELPINFO);
MESSAGE_RECORD(WM_NOTIFY, NMHDR);  // the header leads every notification's record
MESSAGE_RECORD(WM_SIZING, TRect);  // the window's screen rectangle, editable
MESSAGE_RECORD(WM_MOVING, TRect);
MESSAGE_RECORD(WM_SETTEXT, const std::string);
MESSAGE_RECORD(WM_GETTEXT, std::string);  // filled; wParam is the most wanted
MESSAGE_RECORD(WM_MDIGETACTIVE, bool);    // optional: set to whether the active child is maximised
