// The keyboard: X key events become key-downs and key-ups with the
// platform's virtual keys, and the characters a key typed come with its
// key-down through the input method.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <clocale>

#include "platform/core/text.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/x11/x11_backend.h"

namespace {

struct TKeyMapping {
  KeySym Sym;
  UINT VirtualKey;
  bool Extended;
};

// F13 to F24 follow F12 in both numberings.
constexpr UINT VirtualKeyF24 = VK_F1 + 23;

constexpr TKeyMapping KeyTable[] = {
    {XK_BackSpace, VK_BACK, false},     {XK_Tab, VK_TAB, false},
    {XK_ISO_Left_Tab, VK_TAB, false},   {XK_Return, VK_RETURN, false},
    {XK_Escape, VK_ESCAPE, false},      {XK_space, VK_SPACE, false},
    {XK_Pause, VK_PAUSE, false},        {XK_Print, VK_SNAPSHOT, true},
    {XK_Caps_Lock, VK_CAPITAL, false},  {XK_Num_Lock, VK_NUMLOCK, true},
    {XK_Scroll_Lock, VK_SCROLL, false}, {XK_Help, VK_HELP, false},
    {XK_Prior, VK_PRIOR, true},         {XK_Next, VK_NEXT, true},
    {XK_End, VK_END, true},             {XK_Home, VK_HOME, true},
    {XK_Left, VK_LEFT, true},           {XK_Up, VK_UP, true},
    {XK_Right, VK_RIGHT, true},         {XK_Down, VK_DOWN, true},
    {XK_Insert, VK_INSERT, true},       {XK_Delete, VK_DELETE, true},
    {XK_Shift_L, VK_LSHIFT, false},     {XK_Shift_R, VK_RSHIFT, false},
    {XK_Control_L, VK_LCONTROL, false}, {XK_Control_R, VK_RCONTROL, true},
    {XK_Alt_L, VK_LMENU, false},        {XK_Alt_R, VK_RMENU, true},
    {XK_Meta_L, VK_LMENU, false},       {XK_Meta_R, VK_RMENU, true},
    {XK_ISO_Level3_Shift, VK_RMENU, true},
    {XK_Super_L, VK_LWIN, true},        {XK_Super_R, VK_RWIN, true},
    {XK_Menu, VK_APPS, true},
    // The keypad: digits with Num Lock, movement keys without.
    {XK_KP_0, VK_NUMPAD0, false},       {XK_KP_1, VK_NUMPAD1, false},
    {XK_KP_2, VK_NUMPAD2, false},       {XK_KP_3, VK_NUMPAD3, false},
    {XK_KP_4, VK_NUMPAD4, false},       {XK_KP_5, VK_NUMPAD5, false},
    {XK_KP_6, VK_NUMPAD6, false},       {XK_KP_7, VK_NUMPAD7, false},
    {XK_KP_8, VK_NUMPAD8, false},       {XK_KP_9, VK_NUMPAD9, false},
    {XK_KP_Decimal, VK_DECIMAL, false}, {XK_KP_Separator, VK_SEPARATOR, false},
    {XK_KP_Multiply, VK_MULTIPLY, false}, {XK_KP_Add, VK_ADD, false},
    {XK_KP_Subtract, VK_SUBTRACT, false}, {XK_KP_Divide, VK_DIVIDE, true},
    {XK_KP_Enter, VK_RETURN, true},     {XK_KP_Home, VK_HOME, false},
    {XK_KP_End, VK_END, false},         {XK_KP_Prior, VK_PRIOR, false},
    {XK_KP_Next, VK_NEXT, false},       {XK_KP_Left, VK_LEFT, false},
    {XK_KP_Up, VK_UP, false},           {XK_KP_Right, VK_RIGHT, false},
    {XK_KP_Down, VK_DOWN, false},       {XK_KP_Insert, VK_INSERT, false},
    {XK_KP_Delete, VK_DELETE, false},   {XK_KP_Begin, VK_CLEAR, false},
    // Punctuation where the US layout has it.
    {XK_semicolon, VK_OEM_1, false},    {XK_equal, VK_OEM_PLUS, false},
    {XK_comma, VK_OEM_COMMA, false},    {XK_minus, VK_OEM_MINUS, false},
    {XK_period, VK_OEM_PERIOD, false},  {XK_slash, VK_OEM_2, false},
    {XK_grave, VK_OEM_3, false},        {XK_bracketleft, VK_OEM_4, false},
    {XK_backslash, VK_OEM_5, false},    {XK_bracketright, VK_OEM_6, false},
    {XK_apostrophe, VK_OEM_7, false},
};

// 0 for a key the platform has no code for.
UINT VirtualKeyOfKeySym(KeySym Sym, bool& Extended) {
  Extended = false;
  if (Sym >= XK_a && Sym <= XK_z) return UINT('A' + (Sym - XK_a));
  if (Sym >= XK_A && Sym <= XK_Z) return UINT(Sym);
  if (Sym >= XK_0 && Sym <= XK_9) return UINT(Sym);
  if (Sym >= XK_F1 && Sym <= XK_F1 + (VirtualKeyF24 - VK_F1)) return UINT(VK_F1 + (Sym - XK_F1));
  for (const TKeyMapping& mapping : KeyTable) {
    if (mapping.Sym != Sym) continue;
    Extended = mapping.Extended;
    return mapping.VirtualKey;
  }
  return 0;
}

// The character of a key symbol, for keys typed without an input method.
char32_t CharOfKeySym(KeySym Sym) {
  if ((Sym >= 0x20 && Sym <= 0x7E) || (Sym >= 0xA0 && Sym <= 0xFF)) return char32_t(Sym);
  if ((Sym & 0xFF000000) == 0x01000000) return char32_t(Sym & 0x00FFFFFF);
  if (Sym >= XK_KP_0 && Sym <= XK_KP_9) return char32_t('0' + (Sym - XK_KP_0));
  switch (Sym) {
    case XK_BackSpace: return '\b';
    case XK_Tab: return '\t';
    case XK_Return:
    case XK_KP_Enter: return '\r';
    case XK_Escape: return 0x1B;
    case XK_KP_Space: return ' ';
    case XK_KP_Decimal: return '.';
    case XK_KP_Multiply: return '*';
    case XK_KP_Add: return '+';
    case XK_KP_Subtract: return '-';
    case XK_KP_Divide: return '/';
    default: return 0;
  }
}

KeySym KeySymOfChar(char32_t Char) {
  switch (Char) {
    case '\b': return XK_BackSpace;
    case '\t': return XK_Tab;
    case '\r': return XK_Return;
    case 0x1B: return XK_Escape;
  }
  if ((Char >= 0x20 && Char <= 0x7E) || (Char >= 0xA0 && Char <= 0xFF)) return KeySym(Char);
  if (Char > 0xFF && Char <= 0x10FFFF) return KeySym(0x01000000 | Char);
  return NoSymbol;
}

// The character of a key symbol as UTF-8; empty when it types none.
std::string TextOfKeySym(KeySym Sym) {
  std::string text;
  if (char32_t c = CharOfKeySym(Sym)) Utf8Append(text, c);
  return text;
}

bool IsKeypadSym(KeySym Sym) { return Sym >= XK_KP_Space && Sym <= XK_KP_9; }

}  // namespace

void TX11Backend::EnsureKeyboard() {
  if (FKeyboardReady) return;
  FKeyboardReady = true;
  // Held keys repeat as presses without releases, as on the platform; a
  // release in between would look like Alt let go and open menu mode.
  Bool supported = False;
  XkbSetDetectableAutoRepeat(FDisplay, True, &supported);
  FDetectableAutoRepeat = supported;
  ReadModifierMapping();
  OpenInputMethod();
  for (auto& [handle, native] : FWindows)
    if (native->TakesFocus) CreateInputContext(*native);
  // The focus may have come before the input contexts.
  if (TX11NativeWindow* focused = Find(FFocusWindow); focused && focused->InputContext)
    XSetICFocus(focused->InputContext);
}

void TX11Backend::OpenInputMethod() {
  // Input methods work in the user's character set; the C one is the fallback.
  if (!std::setlocale(LC_CTYPE, "") || !XSupportsLocale()) std::setlocale(LC_CTYPE, "C");
  XSetLocaleModifiers("");
  XIM method = XOpenIM(FDisplay, nullptr, nullptr, nullptr);
  if (!method) {
    XSetLocaleModifiers("@im=none");
    method = XOpenIM(FDisplay, nullptr, nullptr, nullptr);
  }
  FInputMethod = method;
}

void TX11Backend::CloseInputMethod() {
  if (FInputMethod) XCloseIM(static_cast<XIM>(FInputMethod));
  FInputMethod = nullptr;
}

void TX11Backend::CreateInputContext(TX11NativeWindow& Native) {
  if (!FInputMethod) return;
  Native.InputContext = XCreateIC(static_cast<XIM>(FInputMethod), XNInputStyle, XIMPreeditNothing | XIMStatusNothing,
                                  XNClientWindow, Native.Window, XNFocusWindow, Native.Window, nullptr);
  if (!Native.InputContext) return;
  long filtered = 0;
  XGetICValues(Native.InputContext, XNFilterEvents, &filtered, nullptr);
  XSelectInput(FDisplay, Native.Window, WindowEvents | filtered);
}

void TX11Backend::ReadModifierMapping() {
  FNumLockMask = 0;
  KeyCode numLock = XKeysymToKeycode(FDisplay, XK_Num_Lock);
  XModifierKeymap* map = XGetModifierMapping(FDisplay);
  for (int modifier = 0; modifier < 8; ++modifier)
    for (int k = 0; k < map->max_keypermod; ++k)
      if (numLock && map->modifiermap[modifier * map->max_keypermod + k] == numLock) FNumLockMask = 1u << modifier;
  XFreeModifiermap(map);
}

void TX11Backend::HandleKey(XEvent& Event) {
  XKeyEvent& key = Event.xkey;
  FLastEventTime = key.time;
  if (Event.type == KeyRelease) {
    auto down = FKeysDown.find(key.keycode);
    if (down == FKeysDown.end() || IsAutoRepeatRelease(Event)) return;
    TInputEvent up = down->second;
    up.Kind = TInputEvent::TKind::KeyUp;
    up.Text.clear();
    FKeysDown.erase(down);
    Deliver(up);
    return;
  }
  TInputEvent input;
  input.Kind = TInputEvent::TKind::KeyDown;
  input.VirtualKey = VirtualKeyOf(Event, input.Extended);
  input.Text = TypedText(Event);
  if (!input.VirtualKey) {
    if (input.Text.empty()) return;  // a key the platform does not know
    input.VirtualKey = VK_PROCESSKEY;
  }
  if (input.VirtualKey == VK_DELETE) input.Text.clear();  // Delete types nothing on the platform
  Deliver(input);
  if (key.keycode == 0) {
    // Text the input method composed: no key will be released for it.
    input.Kind = TInputEvent::TKind::KeyUp;
    input.Text.clear();
    Deliver(input);
    return;
  }
  FKeysDown[key.keycode] = input;
}

// Without detectable auto-repeat a held key sends release and press pairs
// with one time stamp; the release is dropped.
bool TX11Backend::IsAutoRepeatRelease(XEvent& Event) {
  if (FDetectableAutoRepeat || !XEventsQueued(FDisplay, QueuedAfterReading)) return false;
  XEvent next;
  XPeekEvent(FDisplay, &next);
  return next.type == KeyPress && next.xkey.keycode == Event.xkey.keycode && next.xkey.time == Event.xkey.time;
}

UINT TX11Backend::VirtualKeyOf(XEvent& Event, bool& Extended) {
  KeySym sym = XLookupKeysym(&Event.xkey, 0);
  // Keypad keys give digits with Num Lock on and movement keys without.
  if (IsKeypadSym(sym) && (Event.xkey.state & FNumLockMask)) {
    KeySym numeric = XLookupKeysym(&Event.xkey, 1);
    if (IsKeypadSym(numeric)) sym = numeric;
  }
  return VirtualKeyOfKeySym(sym, Extended);
}

std::string TX11Backend::TypedText(XEvent& Event) {
  XIC context = nullptr;
  if (TX11NativeWindow* native = FindByXWindow(Event.xkey.window)) context = native->InputContext;
  char buffer[64];
  KeySym sym = NoSymbol;
  if (context) {
    Status status = XLookupNone;
    int length = Xutf8LookupString(context, &Event.xkey, buffer, sizeof buffer, &sym, &status);
    if (status == XBufferOverflow) {
      std::string text(std::size_t(length), '\0');
      length = Xutf8LookupString(context, &Event.xkey, text.data(), length, &sym, &status);
      text.resize(std::size_t(std::max(length, 0)));
      return text;
    }
    if (status == XLookupChars || status == XLookupBoth) return std::string(buffer, std::size_t(length));
    // The C locale's method gives only the symbol for characters beyond ASCII.
    if (status != XLookupKeySym || sym < 0xA0) return {};
    return TextOfKeySym(sym);
  }
  int length = XLookupString(&Event.xkey, buffer, sizeof buffer, &sym, nullptr);
  if (length == 1 && static_cast<unsigned char>(buffer[0]) < 0x80) return std::string(buffer, 1);
  return TextOfKeySym(sym);
}

void TX11Backend::ReleaseAllKeys() {
  auto down = std::move(FKeysDown);
  FKeysDown.clear();
  for (auto& [keycode, event] : down) {
    TInputEvent up = event;
    up.Kind = TInputEvent::TKind::KeyUp;
    up.Text.clear();
    Deliver(up);
  }
}

std::optional<int> TX11Backend::KeyScan(char32_t Char) {
  KeySym sym = KeySymOfChar(Char);
  KeyCode code = sym == NoSymbol ? 0 : XKeysymToKeycode(FDisplay, sym);
  if (!code) return -1;
  int shiftState = 0;
  for (int level = 0; level < 4; ++level) {
    if (XkbKeycodeToKeysym(FDisplay, code, 0, level) != sym) continue;
    // Level 2 is Shift; levels 3 and 4 are AltGr, which the platform reports as Ctrl+Alt.
    shiftState = (level & 1 ? 1 : 0) | (level >= 2 ? 6 : 0);
    break;
  }
  bool extended;
  UINT virtualKey = VirtualKeyOfKeySym(XkbKeycodeToKeysym(FDisplay, code, 0, 0), extended);
  if (!virtualKey) return -1;
  return int(virtualKey) | (shiftState << 8);
}

std::optional<char32_t> TX11Backend::CharOfVirtualKey(UINT VirtualKey) {
  int first, last;
  XDisplayKeycodes(FDisplay, &first, &last);
  for (int code = first; code <= last; ++code) {
    KeySym sym = XkbKeycodeToKeysym(FDisplay, KeyCode(code), 0, 0);
    bool extended;
    if (sym == NoSymbol || VirtualKeyOfKeySym(sym, extended) != VirtualKey) continue;
    char32_t c = CharOfKeySym(sym);
    // Letters answer in capitals, as the platform's map does.
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
  }
  return char32_t(0);
}
