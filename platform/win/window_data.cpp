// Per-window data: class name, style words, id, user data, procedure,
// properties and text.

#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_system.h"

std::string GetClassName(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec ? rec->Class->Name : std::string();
}

intptr_t GetWindowLongPtr(HWND Window, int Index) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return 0;
  switch (Index) {
    case GWL_STYLE: return rec->Style;
    case GWL_EXSTYLE: return rec->ExStyle;
    case GWLP_ID: return rec->Id;
    case GWLP_USERDATA: return rec->UserData;
    // A child answers its parent and any other window its owner, packed as an integer; a window
    // with neither answers 0.
    case GWLP_HWNDPARENT: return HandleToLParam(rec->Parent ? rec->Parent : rec->Owner);
    default: return 0;
  }
}

intptr_t SetWindowLongPtr(HWND Window, int Index, intptr_t Value) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return 0;
  // The former value is read before anything changes, so an unknown index answers 0 and changes
  // nothing.
  intptr_t old = GetWindowLongPtr(Window, Index);
  switch (Index) {
    case GWL_STYLE:
      // Only a flip of WS_VISIBLE drops the shown states IsShownOnScreen keeps; other style bits
      // change without it.
      if ((rec->Style ^ DWORD(Value)) & WS_VISIBLE) ShownStatesChanged();
      rec->Style = DWORD(Value);
      break;
    case GWL_EXSTYLE: rec->ExStyle = DWORD(Value); break;
    case GWLP_ID: rec->Id = Value; break;
    case GWLP_USERDATA: rec->UserData = Value; break;
    case GWLP_HWNDPARENT:
      // Only a top-level window takes a new owner; for a child the call changes nothing yet still
      // answers its parent.
      if (rec->IsTopLevel()) rec->Owner = HandleFromParam<HWND>(uintptr_t(Value));
      break;
    default: return 0;
  }
  return old;
}

WNDPROC GetWindowProc(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec ? *rec->Proc : WNDPROC();
}

WNDPROC SubclassWindow(HWND Window, WNDPROC Proc) {
  TWindowRecord* rec = FindWindowRecord(Window);
  // A null procedure is refused and the former one stays installed.
  if (!rec || !Proc) return {};
  WNDPROC former = *rec->Proc;
  rec->Proc = std::make_shared<const WNDPROC>(std::move(Proc));
  return former;
}

namespace {
// Counts each property call, whether or not the window is found; WindowPropertyLookupCount reads
// it.
uint64_t PropertyLookups = 0;
}

uint64_t WindowPropertyLookupCount() { return PropertyLookups; }

bool SetProp(HWND Window, std::string_view Name, intptr_t Value) {
  ++PropertyLookups;
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return false;
  // Setting a name already present overwrites its value.
  rec->Properties.insert_or_assign(std::string(Name), Value);
  return true;
}

intptr_t GetProp(HWND Window, std::string_view Name) {
  ++PropertyLookups;
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return 0;
  auto it = rec->Properties.find(Name);
  // A missing name answers 0, the same as a stored 0.
  return it == rec->Properties.end() ? 0 : it->second;
}

intptr_t RemoveProp(HWND Window, std::string_view Name) {
  ++PropertyLookups;
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return 0;
  auto it = rec->Properties.find(Name);
  if (it == rec->Properties.end()) return 0;
  intptr_t value = it->second;
  rec->Properties.erase(it);
  return value;
}

void SetWindowControl(HWND Window, TObject* Control) {
  if (TWindowRecord* rec = FindWindowRecord(Window)) rec->Control = Control;
}

TObject* GetWindowControl(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  return rec ? rec->Control : nullptr;
}

bool SetWindowText(HWND Window, std::string_view Text) {
  if (!IsWindow(Window)) return false;
  std::string text(Text);
  // The text is copied into a std::string for WM_SETTEXT to take; the answer is whether the
  // handler returned nonzero.
  return SendMessage(Window, WM_SETTEXT, 0, PackRecord<WM_SETTEXT>(&text)) != 0;
}

// WM_GETTEXT carries a std::string to fill (wParam: the most bytes wanted,
// 0 for all); WM_SETTEXT a std::string to take.
std::string GetWindowText(HWND Window) {
  std::string text;
  // wParam 0 asks for the whole text; a stale handle answers an empty string.
  if (IsWindow(Window)) SendMessage(Window, WM_GETTEXT, 0, PackRecord<WM_GETTEXT>(&text));
  return text;
}

int GetWindowTextLength(HWND Window) {
  return IsWindow(Window) ? int(SendMessage(Window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

int GetDlgCtrlID(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  // Only a window with a parent reports its id; a top-level window answers 0 even after GWLP_ID
  // was set.
  return rec && rec->Parent ? int(rec->Id) : 0;
}

HWND GetDlgItem(HWND Parent, int Id) {
  TWindowRecord* rec = FindWindowRecord(Parent);
  if (!rec) return nullptr;
  // Children are searched in their stored order, so when ids repeat the first match wins.
  for (HWND child : rec->Children)
    if (FindWindowRecord(child)->Id == Id) return child;
  return nullptr;
}
