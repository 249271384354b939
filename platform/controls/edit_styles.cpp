/*
 * Maps edit and memo settings to window style bits: case to ES_UPPERCASE, ES_LOWERCASE or none;
 * alignment to ES_RIGHT, ES_CENTER or ES_LEFT; scroll bars to WS_HSCROLL, WS_VSCROLL, both, or
 * none.
 */
#include "platform/controls/edit_styles.h"

#include "platform/controls/text_edit/edit_messages.h"
#include "platform/win/styles.h"

DWORD CharCaseStyle(TEditCharCase Case) {
  if (Case == ecUpperCase) return ES_UPPERCASE;
  return Case == ecLowerCase ? DWORD(ES_LOWERCASE) : 0;
}

DWORD AlignmentStyle(TAlignment Alignment) {
  if (Alignment == taRightJustify) return ES_RIGHT;
  return Alignment == taCenter ? DWORD(ES_CENTER) : ES_LEFT;
}

DWORD ScrollBarsStyle(TScrollStyle ScrollBars) {
  switch (ScrollBars) {
    case ssHorizontal: return WS_HSCROLL;
    case ssVertical: return WS_VSCROLL;
    case ssBoth: return WS_HSCROLL | WS_VSCROLL;
    default: return 0;
  }
}
