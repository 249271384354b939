#pragma once
// The text-edit window's messages, notifications, styles and records, with
// the platform's numbers. Positions, lengths and limits count characters
// (code points); strings travel as UTF-8 std::string records, packed with
// PackRecord (declared in message_codes.h for WM_, at the end here for EM_):
//   WM_SETTEXT, EM_REPLACESEL   lParam: the text to set
//   WM_GETTEXT                  wParam: most characters wanted (0: all), lParam: filled with the text
//   EM_GETSELTEXT, EM_GETLINE   lParam: filled with the whole text asked for
//   EM_SETPASSWORDCHAR          wParam: the character's code point (0: none)

#include "platform/controls/control_messages.h"
#include "platform/gfx/color.h"
#include "platform/win/message_codes.h"

enum : UINT {
  EM_GETSEL = 0x00B0,
  EM_SETSEL = 0x00B1,
  EM_GETRECT = 0x00B2,
  EM_SETRECT = 0x00B3,
  EM_SETRECTNP = 0x00B4,
  EM_SCROLL = 0x00B5,
  EM_LINESCROLL = 0x00B6,
  EM_SCROLLCARET = 0x00B7,
  EM_GETMODIFY = 0x00B8,
  EM_SETMODIFY = 0x00B9,
  EM_GETLINECOUNT = 0x00BA,
  EM_LINEINDEX = 0x00BB,
  EM_LINELENGTH = 0x00C1,
  EM_REPLACESEL = 0x00C2,
  EM_GETLINE = 0x00C4,
  EM_LIMITTEXT = 0x00C5,
  EM_SETLIMITTEXT = EM_LIMITTEXT,
  EM_CANUNDO = 0x00C6,
  EM_UNDO = 0x00C7,
  EM_LINEFROMCHAR = 0x00C9,
  EM_SETPASSWORDCHAR = 0x00CC,
  EM_EMPTYUNDOBUFFER = 0x00CD,
  EM_GETFIRSTVISIBLELINE = 0x00CE,
  EM_SETREADONLY = 0x00CF,
  EM_GETPASSWORDCHAR = 0x00D2,
  EM_SETMARGINS = 0x00D3,
  EM_GETMARGINS = 0x00D4,
  EM_GETLIMITTEXT = 0x00D5,
  EM_POSFROMCHAR = 0x00D6,
  EM_CHARFROMPOS = 0x00D7,
  EM_CANPASTE = WM_USER + 50,
  EM_EXGETSEL = WM_USER + 52,
  EM_EXLIMITTEXT = WM_USER + 53,
  EM_EXLINEFROMCHAR = WM_USER + 54,
  EM_EXSETSEL = WM_USER + 55,
  EM_GETEVENTMASK = WM_USER + 59,
  EM_GETSELTEXT = WM_USER + 62,
  EM_SETBKGNDCOLOR = WM_USER + 67,
  EM_SETCHARFORMAT = WM_USER + 68,
  EM_SETEVENTMASK = WM_USER + 69,
  EM_SETOLECALLBACK = WM_USER + 70,
  EM_REDO = WM_USER + 84,
  EM_CANREDO = WM_USER + 85,
  EM_SETTEXTMODE = WM_USER + 89,
  EM_GETTEXTMODE = WM_USER + 90,
  EM_GETTEXTLENGTHEX = WM_USER + 95,
};

// Notification codes: EN_SETFOCUS to EN_MAXTEXT in the high word of
// WM_COMMAND's wParam, EN_SELCHANGE in a WM_NOTIFY record.
enum : UINT {
  EN_SETFOCUS = 0x0100,
  EN_KILLFOCUS = 0x0200,
  EN_CHANGE = 0x0300,
  EN_MAXTEXT = 0x0501,
  EN_SELCHANGE = 0x0702,
};

// Event mask bits (EM_SETEVENTMASK).
enum : DWORD {
  ENM_NONE = 0,
  ENM_CHANGE = 0x00000001,
  ENM_DRAGDROPDONE = 0x00000010,
  ENM_SELCHANGE = 0x00080000,
};

// Window styles.
enum : DWORD {
  ES_LEFT = 0x0000,
  ES_CENTER = 0x0001,
  ES_RIGHT = 0x0002,
  ES_MULTILINE = 0x0004,
  ES_UPPERCASE = 0x0008,
  ES_LOWERCASE = 0x0010,
  ES_PASSWORD = 0x0020,
  ES_AUTOVSCROLL = 0x0040,
  ES_AUTOHSCROLL = 0x0080,
  ES_NOHIDESEL = 0x0100,
  ES_OEMCONVERT = 0x0400,
  ES_READONLY = 0x0800,
  ES_WANTRETURN = 0x1000,
  ES_DISABLENOSCROLL = 0x2000,
  ES_SELECTIONBAR = 0x01000000,
};

// EM_SETMARGINS.
enum : WPARAM { EC_LEFTMARGIN = 0x0001, EC_RIGHTMARGIN = 0x0002, EC_USEFONTINFO = 0xFFFF };

// EM_SETTEXTMODE.
enum : WPARAM { TM_PLAINTEXT = 1, TM_RICHTEXT = 2 };

// EM_GETTEXTLENGTHEX flags: with GTL_USECRLF each break counts two characters.
enum : DWORD { GTL_DEFAULT = 0, GTL_USECRLF = 1, GTL_PRECISE = 2, GTL_CLOSE = 4, GTL_NUMCHARS = 8,
               GTL_NUMBYTES = 16 };

struct GETTEXTLENGTHEX {
  DWORD flags = GTL_DEFAULT;
  UINT codepage = 0;
};

// EM_EXGETSEL, EM_EXSETSEL and EN_SELCHANGE.
struct CHARRANGE {
  int cpMin = 0;
  int cpMax = 0;
};

enum : WORD { SEL_EMPTY = 0x0000, SEL_TEXT = 0x0001 };

struct SELCHANGE {
  NMHDR nmhdr;
  CHARRANGE chrg;
  WORD seltyp = SEL_EMPTY;
};

// EM_SETCHARFORMAT: only the default format's colour and underline are kept.
enum : WPARAM { SCF_DEFAULT = 0x0000, SCF_SELECTION = 0x0001, SCF_ALL = 0x0004 };
enum : DWORD { CFM_UNDERLINE = 0x00000004, CFM_UNDERLINETYPE = 0x00800000, CFM_COLOR = 0x40000000 };
enum : DWORD { CFE_UNDERLINE = 0x00000004, CFE_AUTOCOLOR = 0x40000000 };
enum : BYTE { CFU_UNDERLINENONE = 0, CFU_UNDERLINE = 1 };

struct CHARFORMAT {
  DWORD dwMask = 0;
  DWORD dwEffects = 0;
  COLORREF crTextColor = 0;
  BYTE bUnderlineType = CFU_UNDERLINENONE;
};

MESSAGE_RECORD(EM_REPLACESEL, const std::string);
MESSAGE_RECORD(EM_GETLINE, std::string);
MESSAGE_RECORD(EM_GETSELTEXT, std::string);
MESSAGE_RECORD(EM_GETSEL, DWORD);  // in wParam and lParam: start and end, filled
MESSAGE_RECORD(EM_EXGETSEL, CHARRANGE);
MESSAGE_RECORD(EM_EXSETSEL, const CHARRANGE);
MESSAGE_RECORD(EM_GETTEXTLENGTHEX, const GETTEXTLENGTHEX);  // in wParam
MESSAGE_RECORD(EM_SETCHARFORMAT, const CHARFORMAT);
MESSAGE_RECORD(EM_GETRECT, TRect);
MESSAGE_RECORD(EM_SETRECT, const TRect);
MESSAGE_RECORD(EM_SETRECTNP, const TRect);
