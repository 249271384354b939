#pragma once
// The controls' own messages (CM_), the notifications reflected back to the
// child that sent them (CN_), and the message record the handlers receive.

#include "platform/win/message_record.h"
#include "platform/win/messages.h"

class TControl;
class TFont;
struct TDragRec;
struct THintInfo;

// One message on its way through WndProc, Dispatch and DefaultHandler.
struct TMessage {
  UINT Msg = 0;
  WPARAM WParam = 0;
  LPARAM LParam = 0;
  LRESULT Result = 0;
};

enum : UINT {
  CM_BASE = 0xB000,
  CM_ACTIVATE = CM_BASE + 0,
  CM_DEACTIVATE = CM_BASE + 1,
  CM_GOTFOCUS = CM_BASE + 2,
  CM_LOSTFOCUS = CM_BASE + 3,
  CM_CANCELMODE = CM_BASE + 4,   // LParam: the control that cancels
  CM_DIALOGKEY = CM_BASE + 5,    // WParam: virtual key, LParam: key data
  CM_DIALOGCHAR = CM_BASE + 6,   // WParam: character, LParam: key data
  CM_FOCUSCHANGED = CM_BASE + 7, // LParam: the control that got the focus
  CM_PARENTFONTCHANGED = CM_BASE + 8,
  CM_PARENTCOLORCHANGED = CM_BASE + 9,
  CM_HITTEST = CM_BASE + 10,
  CM_VISIBLECHANGED = CM_BASE + 11,
  CM_ENABLEDCHANGED = CM_BASE + 12,
  CM_COLORCHANGED = CM_BASE + 13,
  CM_FONTCHANGED = CM_BASE + 14,
  CM_CURSORCHANGED = CM_BASE + 15,
  CM_CTL3DCHANGED = CM_BASE + 16,
  CM_PARENTCTL3DCHANGED = CM_BASE + 17,
  CM_TEXTCHANGED = CM_BASE + 18,
  CM_MOUSEENTER = CM_BASE + 19,  // LParam: the control entered
  CM_MOUSELEAVE = CM_BASE + 20,  // LParam: the control left
  CM_MENUCHANGED = CM_BASE + 21,
  CM_APPKEYDOWN = CM_BASE + 22,
  CM_APPSYSCOMMAND = CM_BASE + 23,
  CM_BUTTONPRESSED = CM_BASE + 24,
  CM_SHOWINGCHANGED = CM_BASE + 25,
  CM_ENTER = CM_BASE + 26,
  CM_EXIT = CM_BASE + 27,
  CM_DESIGNHITTEST = CM_BASE + 28,
  CM_ICONCHANGED = CM_BASE + 29,
  CM_WANTSPECIALKEY = CM_BASE + 30,  // WParam: virtual key
  CM_INVOKEHELP = CM_BASE + 31,
  CM_WINDOWHOOK = CM_BASE + 32,
  CM_RELEASE = CM_BASE + 33,
  CM_SHOWHINTCHANGED = CM_BASE + 34,
  CM_PARENTSHOWHINTCHANGED = CM_BASE + 35,
  CM_SYSCOLORCHANGE = CM_BASE + 36,
  CM_WININICHANGE = CM_BASE + 37,
  CM_FONTCHANGE = CM_BASE + 38,
  CM_TIMECHANGE = CM_BASE + 39,
  CM_TABSTOPCHANGED = CM_BASE + 40,
  CM_UIACTIVATE = CM_BASE + 41,
  CM_UIDEACTIVATE = CM_BASE + 42,
  CM_DOCWINDOWACTIVATE = CM_BASE + 43,
  CM_CONTROLLISTCHANGE = CM_BASE + 44,
  CM_GETDATALINK = CM_BASE + 45,
  CM_CHILDKEY = CM_BASE + 46,   // WParam: virtual key, LParam: the control
  CM_DRAG = CM_BASE + 47,       // WParam: TDragMessage, LParam: TDragRec*
  CM_HINTSHOW = CM_BASE + 48,   // LParam: THintInfo*; answering 1 refuses the hint
  CM_DIALOGHANDLE = CM_BASE + 49,
  CM_ISTOOLCONTROL = CM_BASE + 50,
  CM_RECREATEWND = CM_BASE + 51,
  CM_INVALIDATE = CM_BASE + 52,
  CM_SYSFONTCHANGED = CM_BASE + 53,
  CM_CONTROLCHANGE = CM_BASE + 54,
  CM_CHANGED = CM_BASE + 55,
};

// The records the control messages carry (see message_record.h).
MESSAGE_RECORD(CM_CANCELMODE, TControl);
MESSAGE_RECORD(CM_FOCUSCHANGED, TControl);
MESSAGE_RECORD(CM_PARENTFONTCHANGED, TFont);  // with wParam 1; else the parent's font
MESSAGE_RECORD(CM_MOUSEENTER, TControl);      // null when the pointer entered this control
MESSAGE_RECORD(CM_MOUSELEAVE, TControl);
MESSAGE_RECORD(CM_APPSYSCOMMAND, TMessage);
MESSAGE_RECORD(CM_DRAG, TDragRec);
MESSAGE_RECORD(CM_HINTSHOW, THintInfo);
MESSAGE_RECORD(CM_CHANGED, TControl);

enum : UINT {
  CN_BASE = 0xBC00,
  CN_COMMAND = CN_BASE + WM_COMMAND,
  CN_NOTIFY = CN_BASE + WM_NOTIFY,
  CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT,
  CN_HSCROLL = CN_BASE + WM_HSCROLL,
  CN_VSCROLL = CN_BASE + WM_VSCROLL,
  CN_KEYDOWN = CN_BASE + WM_KEYDOWN,
  CN_KEYUP = CN_BASE + WM_KEYUP,
  CN_CHAR = CN_BASE + WM_CHAR,
  CN_SYSKEYDOWN = CN_BASE + WM_SYSKEYDOWN,
  CN_SYSCHAR = CN_BASE + WM_SYSCHAR,
};
