/*
 * Binds each window handle to a TTextEditWindow and turns every message into a call on that
 * object, then reports what the message changed. Each of the two registered classes carries its
 * flavour in its procedure. WM_NCCREATE builds the object and WM_NCDESTROY drops it from the map.
 * Handle re-reads the style rules, dispatches, then AfterMessage compares the change count, anchor
 * and caret with the last reported ones, repaints and sends EN_MAXTEXT, EN_SELCHANGE and EN_CHANGE
 * in that order, each only when due. TextReplaced, hooked to the model, records the state before
 * the first change since the last report, which the repaint relies on.
 */
#include "platform/controls/text_edit/text_edit_window.h"

#include <unordered_map>

#include "platform/core/text.h"
#include "platform/win/cursor.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"

namespace {
// The object behind each live window; the procedure holds a reference while
// a message runs, so a window destroyed by a notification handler keeps its
// object until the handling unwinds.
std::unordered_map<HWND, std::shared_ptr<TTextEditWindow>>& Instances() {
  // A function-local static, so the map is built on first use, whichever window comes first.
  static std::unordered_map<HWND, std::shared_ptr<TTextEditWindow>> instances;
  return instances;
}

// The object is made before the lookup, so WM_NCCREATE itself is dispatched to it. Messages before
// it, or for a window not in the map, go to DefWindowProc. A missing creation record gives style
// 0.
LRESULT TextEditProc(TTextEditFlavour Flavour, HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  if (Message == WM_NCCREATE) {
    const auto* create = RecordOf<WM_NCCREATE>(LParam);
    Instances()[Window] = std::make_shared<TTextEditWindow>(Window, Flavour, create ? create->style : 0);
  }
  auto found = Instances().find(Window);
  if (found == Instances().end()) return DefWindowProc(Window, Message, WParam, LParam);
  // The object is not handed WM_NCDESTROY. Erasing drops only the map's reference, so a Handle
  // still running further up the stack keeps its own copy alive.
  if (Message == WM_NCDESTROY) {
    Instances().erase(found);
    return DefWindowProc(Window, Message, WParam, LParam);
  }
  // A copy, not a reference into the map, because the handler may erase this very entry.
  std::shared_ptr<TTextEditWindow> edit = found->second;
  return edit->Handle(Message, WParam, LParam);
}

void RegisterFlavour(const char* Name, TTextEditFlavour Flavour) {
  WNDCLASS cls;
  // A class already registered is left as it is, so a second RegisterTextEditClasses changes
  // nothing.
  if (GetClassInfo(Name, cls)) return;
  cls.style = CS_DBLCLKS;
  // Both classes share TextEditProc, and the captured flavour tells them apart.
  cls.lpfnWndProc = [Flavour](HWND W, UINT M, WPARAM P, LPARAM L) { return TextEditProc(Flavour, W, M, P, L); };
  cls.hCursor = LoadCursor(IDC_IBEAM);
  cls.lpszClassName = Name;
  RegisterClass(cls);
}

// When both case bits are set, upper case wins.
TCharCaseStyle CaseOfStyle(DWORD Style) {
  if (Style & ES_UPPERCASE) return TCharCaseStyle::Upper;
  if (Style & ES_LOWERCASE) return TCharCaseStyle::Lower;
  return TCharCaseStyle::Normal;
}
}  // namespace

void RegisterTextEditClasses() {
  RegisterFlavour(EditClassName, TTextEditFlavour::Edit);
  RegisterFlavour(RichEditClassName, TTextEditFlavour::Rich);
}

// Null for a window with no object, including one past WM_NCDESTROY. The model lives inside the
// object, so the pointer holds only while the window does.
const TTextEditModel* TextEditModelOf(HWND Window) {
  auto found = Instances().find(Window);
  return found == Instances().end() ? nullptr : &found->second->Model();
}

namespace {
// The window's own handling of a message, without sending it; held as the
// procedure holds it: a notification handler may destroy the window.
bool HandleUnsent(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
  // True means the object handled the message, not that the message succeeded. Handle still runs
  // AfterMessage, so repaints and notifications follow just as for a sent message.
  auto found = Instances().find(Window);
  if (found == Instances().end()) return false;
  std::shared_ptr<TTextEditWindow> edit = found->second;
  edit->Handle(Message, WParam, LParam);
  return true;
}
}  // namespace

bool SelectInTextEditWindow(HWND Window, long long Start, long long Stop) {
  // Start and Stop go through the same SignedParam reading as a sent EM_SETSEL, so a negative
  // value stays negative.
  return HandleUnsent(Window, EM_SETSEL, WPARAM(Start), LPARAM(Stop));
}

bool SetTextEditModified(HWND Window, bool Modified) { return HandleUnsent(Window, EM_SETMODIFY, Modified, 0); }

// Rich text keeps breaks as CR alone and edit text as CRLF, each with its own default limit. The
// layout binds to the buffer and measurer, so both have to exist first. The measurer starts with a
// null font only until SetFont replaces it.
TTextEditWindow::TTextEditWindow(HWND Window, TTextEditFlavour Flavour, DWORD Style)
    : FWindow(Window),
      FFlavour(Flavour),
      FModel(Flavour == TTextEditFlavour::Rich ? TLineBreakStyle::CR : TLineBreakStyle::CRLF,
             Flavour == TTextEditFlavour::Rich ? RichEditDefaultLimit : EditDefaultLimit),
      FMeasurer(std::make_unique<TDCTextMeasurer>(nullptr)),
      FLayout(FModel.Buffer(), *FMeasurer) {
  // Every replacement in the model, whether typed or set by a program, reaches TextReplaced, which
  // keeps the layout in step with the buffer.
  FModel.OnReplaced = [this](std::size_t Start, std::size_t Removed, std::size_t Inserted) {
    TextReplaced(Start, Removed, Inserted);
  };
  if (Style & ES_PASSWORD) FModel.SetPasswordChar(U'*');
  FScrollBars = Style & (WS_HSCROLL | WS_VSCROLL);
  // Builds the real measurer from the default GUI font through DrawingFont and lays out, without
  // invalidating.
  SetFont(nullptr, false);
}

// Deletes only the GDI objects this window made, the underlined font and the background brush.
// FFont is not deleted here.
TTextEditWindow::~TTextEditWindow() {
  FMeasurer.reset();
  if (FUnderlinedFont) DeleteObject(FUnderlinedFont);
  ForgetBackgroundBrush();
}

// The style is re-read before every message, so a change made with SetWindowLongPtr reaches the
// model. AfterMessage is skipped when the message destroyed the window.
LRESULT TTextEditWindow::Handle(UINT Message, WPARAM WParam, LPARAM LParam) {
  UpdateStyleRules();
  LRESULT result = Dispatch(Message, WParam, LParam);
  if (IsWindow(FWindow)) AfterMessage();
  return result;
}

LRESULT TTextEditWindow::Dispatch(UINT Message, WPARAM WParam, LPARAM LParam) {
  switch (Message) {
    case WM_CREATE: return Create(LParam);
    case WM_SETTEXT: return SetText(LParam);
    case WM_GETTEXT: return GetText(WParam, LParam);
    case WM_GETTEXTLENGTH: return LRESULT(FModel.Length());
    case EM_GETTEXTLENGTHEX: return GetTextLengthEx(WParam);
    case EM_GETSEL: return GetSel(WParam, LParam);
    // SignedParam keeps -1 as -1 on its way to SetSel.
    case EM_SETSEL: return SetSel(SignedParam(WParam), SignedParam(uintptr_t(LParam)));
    case EM_EXGETSEL: return ExGetSel(LParam);
    case EM_EXSETSEL: return ExSetSel(LParam);
    case EM_GETSELTEXT: return GetSelText(LParam);
    case EM_REPLACESEL: return ReplaceSel(WParam, LParam);
    case EM_SCROLLCARET: ScrollToCaret(); return 1;
    case EM_LIMITTEXT: return LimitText(WParam);
    // EM_EXLIMITTEXT carries its limit in LParam, EM_LIMITTEXT in WParam.
    case EM_EXLIMITTEXT: return LimitText(std::size_t(LParam));
    case EM_GETLIMITTEXT: return LRESULT(FModel.Limit());
    case EM_GETMODIFY: return FModel.Modified();
    case EM_SETMODIFY: FModel.SetModified(WParam != 0); return 0;
    case EM_CANUNDO: return FModel.CanUndo();
    case EM_CANREDO: return FModel.CanRedo();
    case WM_UNDO:
    case EM_UNDO: return Undo();
    case EM_REDO: return Redo();
    case EM_EMPTYUNDOBUFFER: FModel.EmptyUndoBuffer(); return 0;
    case EM_CANPASTE: return CanPaste();
    case WM_CUT: return Cut();
    case WM_COPY: return Copy();
    case WM_PASTE: return Paste();
    case WM_CLEAR: return Clear();
    case EM_SETPASSWORDCHAR: return SetPasswordChar(WParam);
    case EM_GETPASSWORDCHAR: return LRESULT(FModel.PasswordChar());
    case EM_SETREADONLY: return SetReadOnly(WParam != 0);
    // Only plain text is kept, so a request for rich text returns nonzero.
    case EM_SETTEXTMODE: return WParam & TM_RICHTEXT ? 1 : 0;
    case EM_GETTEXTMODE: return TM_PLAINTEXT;
    case EM_SETEVENTMASK: return SetEventMask(LParam);
    case EM_GETEVENTMASK: return LRESULT(FEventMask);
    case EM_SETBKGNDCOLOR: return SetBackgroundColor(WParam, LParam);
    case EM_SETCHARFORMAT: return SetCharFormat(WParam, LParam);
    // Accepted and ignored.
    case EM_SETOLECALLBACK: return 1;
    // The low word of LParam is the redraw flag.
    case WM_SETFONT: SetFont(HandleFromParam<HFONT>(WParam), LOWORD(uintptr_t(LParam)) != 0); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(FFont);
    case EM_SETRECT: return SetRect(LParam, true);
    case EM_SETRECTNP: return SetRect(LParam, false);
    case EM_GETRECT: return GetRect(LParam);
    case EM_SETMARGINS: return SetMargins(WParam, LParam);
    case EM_GETMARGINS: return MAKELRESULT(FLeftMargin, FRightMargin);
    case EM_GETLINECOUNT: return GetLineCount();
    case EM_GETLINE: return GetLine(WParam, LParam);
    case EM_LINEINDEX: return LineIndex(WParam);
    case EM_LINELENGTH: return LineLength(WParam);
    case EM_LINEFROMCHAR: return LineFromChar(WParam);
    case EM_EXLINEFROMCHAR: return LineFromChar(uintptr_t(LParam));
    case EM_POSFROMCHAR: return PosFromChar(WParam);
    case EM_CHARFROMPOS: return CharFromPos(LParam);
    case EM_LINESCROLL: return LineScroll(WParam, LParam);
    case EM_SCROLL: return Scroll(WParam);
    case EM_GETFIRSTVISIBLELINE: return FFirstLine;
    case WM_VSCROLL: return VScroll(WParam);
    case WM_HSCROLL: return HScroll(WParam);
    case WM_MOUSEWHEEL: return MouseWheel(WParam);
    case WM_SETREDRAW: return SetRedraw(WParam, LParam);
    case WM_SIZE: return Size(WParam, LParam);
    case WM_SETFOCUS: SetFocus(); return 0;
    case WM_KILLFOCUS: KillFocus(); return 0;
    case WM_ENABLE: Redraw(); return 0;
    case WM_KEYDOWN: return KeyDown(WParam, LParam);
    case WM_CHAR: return Char(WParam);
    case WM_LBUTTONDOWN: return ButtonDown(WParam, LParam);
    case WM_LBUTTONDBLCLK: return DoubleClick(LParam);
    case WM_MOUSEMOVE: return MouseMove(LParam);
    case WM_LBUTTONUP: return ButtonUp();
    case WM_CAPTURECHANGED: return CaptureChanged();
    case WM_TIMER: return Timer(WParam);
    case WM_GETDLGCODE: return GetDialogCode();
    case WM_CONTEXTMENU: return ContextMenu(WParam, LParam);
    // Returns 1 without erasing, because Paint fills the whole client itself.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return Paint(reinterpret_cast<HDC>(WParam));
    default: return DefWindowProc(FWindow, Message, WParam, LParam);
  }
}

// The creation text is the window's first text and no change to report.
LRESULT TTextEditWindow::Create(LPARAM LParam) {
  const auto* create = RecordOf<WM_CREATE>(LParam);
  // SetText counts as a change through TextReplaced. Marking it as already notified stops
  // AfterMessage from sending EN_CHANGE for WM_CREATE.
  if (create && !create->lpszName.empty()) SetText(PackRecord<WM_SETTEXT>(&create->lpszName));
  // Runs after the text is set, so the first layout uses the client area.
  ResetFormatRect();
  FNotifiedChangeCount = FChangeCount;
  return 0;
}

void TTextEditWindow::AfterMessage() {
  bool textChanged = FChangeCount != FNotifiedChangeCount;
  bool selectionChanged = FModel.Anchor() != FNotifiedAnchor || FModel.Caret() != FNotifiedCaret;
  // A text change wins because TextChangeShown also repaints the old and new selection bands.
  if (textChanged) TextChangeShown(FNotifiedAnchor, FNotifiedCaret);
  else if (selectionChanged) SelectionMoved(FNotifiedAnchor, FNotifiedCaret);
  // The snapshots are taken before any notification. A message sent from a handler is then
  // compared against the new state and does not report the same change twice.
  FNotifiedChangeCount = FChangeCount;
  FNotifiedAnchor = FModel.Anchor();
  FNotifiedCaret = FModel.Caret();
  if (FMaxTextPending) {
    FMaxTextPending = false;
    Notify(EN_MAXTEXT);
  }
  // Typing one character counts as both a text and a selection change, since the caret moves.
  // EN_SELCHANGE goes out before EN_CHANGE, and each waits on IsWindow because an earlier handler
  // may have destroyed the window.
  if (selectionChanged && IsWindow(FWindow)) NotifySelectionChange();
  // The edit flavour always reports changes; the rich flavour reports them only with ENM_CHANGE in
  // its mask.
  bool reportChange = FFlavour == TTextEditFlavour::Edit || (FEventMask & ENM_CHANGE);
  if (textChanged && reportChange && IsWindow(FWindow)) Notify(EN_CHANGE);
}

void TTextEditWindow::Notify(WORD Code) {
  HWND parent = GetParent(FWindow);
  if (!parent) return;
  // The control ID goes in the low word and the code in the high word.
  SendMessage(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(FWindow), Code), HandleToLParam(FWindow));
}

void TTextEditWindow::NotifySelectionChange() {
  HWND parent = GetParent(FWindow);
  if (!parent || !(FEventMask & ENM_SELCHANGE)) return;
  SELCHANGE change;
  change.nmhdr = {FWindow, uintptr_t(GetDlgCtrlID(FWindow)), EN_SELCHANGE};
  // Positions are cast to int for the record.
  change.chrg = {int(FModel.SelStart()), int(FModel.SelEnd())};
  change.seltyp = FModel.SelLength() ? SEL_TEXT : SEL_EMPTY;
  SendMessage(parent, WM_NOTIFY, WPARAM(GetDlgCtrlID(FWindow)), PackRecord<WM_NOTIFY>(&change.nmhdr));
}

void TTextEditWindow::TextReplaced(std::size_t Start, std::size_t Removed, std::size_t Inserted) {
  // Only the first replacement since the last report saves the before-state. Later ones only pull
  // FChangedFrom back, and ChangeKeepsTheRestInPlace rejects any count above one. For example,
  // inserting 2 at 3 gives 3 to 5; a second change at 1 moves the start to 1 and keeps 5.
  if (FChangeCount == FNotifiedChangeCount) {
    FChangedFrom = Start;
    FChangedTo = Start + Inserted;
    FFirstLineBeforeChange = FFirstLine;
    FScrollXBeforeChange = FScrollX;
    FLineOffsetBeforeChange = LineOffset(0);
    FLineWidthBeforeChange = FLayout.Line(0).Width;
  } else {
    FChangedFrom = std::min(FChangedFrom, Start);
  }
  // The layout is updated before the count moves on.
  FLayout.Update(Start, Removed, Inserted);
  ++FChangeCount;
}

DWORD TTextEditWindow::Style() const { return DWORD(GetWindowLongPtr(FWindow, GWL_STYLE)); }

void TTextEditWindow::UpdateStyleRules() {
  DWORD style = Style();
  FModel.SetReadOnly(style & ES_READONLY);
  FModel.SetCharCase(CaseOfStyle(style));
  // The window is single-line whenever ES_MULTILINE is absent.
  FModel.SetSingleLine(!(style & ES_MULTILINE));
}

// The edit flavour converts set text by its case style as it converts typed
// text; the rich flavour keeps it as given.
LRESULT TTextEditWindow::SetText(LPARAM LParam) {
  // A null LParam sets empty text.
  std::string text = LParam ? *RecordOf<WM_SETTEXT>(LParam) : std::string();
  if (FFlavour == TTextEditFlavour::Edit) text = FModel.ConvertCase(text);
  // A failed set returns 0 and leaves the scroll position alone; a successful one shows the text
  // from its top-left.
  if (!FModel.SetText(text)) return 0;
  FFirstLine = 0;
  FScrollX = 0;
  return 1;
}

LRESULT TTextEditWindow::GetText(WPARAM WParam, LPARAM LParam) const {
  if (!LParam) return 0;
  // WParam 0 asks for the whole text, otherwise at most WParam characters. With 10 characters and
  // WParam 4, 4 are written and 4 is returned.
  std::size_t count = WParam ? std::min<std::size_t>(WParam, FModel.Length()) : FModel.Length();
  *RecordOf<WM_GETTEXT>(LParam) = FModel.Buffer().Utf8(0, count);
  return LRESULT(count);
}

LRESULT TTextEditWindow::GetTextLengthEx(WPARAM WParam) const {
  const auto* how = RecordOf<EM_GETTEXTLENGTHEX>(LPARAM(WParam));
  DWORD flags = how ? how->flags : GTL_DEFAULT;
  // Returns the size of FModel.Text() rather than the character count.
  if (flags & GTL_NUMBYTES) return LRESULT(FModel.Text().size());
  std::size_t length = FModel.Length();
  // The rich flavour stores each break as CR alone, so each CR is counted twice. "a\rb" gives 3,
  // or 4 with GTL_USECRLF. Edit text already holds CRLF.
  if ((flags & GTL_USECRLF) && FFlavour == TTextEditFlavour::Rich)
    length += std::count(FModel.Buffer().Chars().begin(), FModel.Buffer().Chars().end(), U'\r');
  return LRESULT(length);
}

LRESULT TTextEditWindow::GetSel(WPARAM WParam, LPARAM LParam) const {
  if (auto* start = RecordOf<EM_GETSEL>(LPARAM(WParam))) *start = DWORD(FModel.SelStart());
  if (auto* end = RecordOf<EM_GETSEL>(LParam)) *end = DWORD(FModel.SelEnd());
  // The pointers receive the full positions, but the packed result caps each at 0xFFFF, so 70000
  // comes back as 0xFFFF.
  return MAKELRESULT(int(std::min<std::size_t>(FModel.SelStart(), 0xFFFF)),
                     int(std::min<std::size_t>(FModel.SelEnd(), 0xFFFF)));
}

LRESULT TTextEditWindow::ExGetSel(LPARAM LParam) const {
  if (auto* range = RecordOf<EM_EXGETSEL>(LParam)) *range = {int(FModel.SelStart()), int(FModel.SelEnd())};
  return LRESULT(FModel.SelEnd());
}

LRESULT TTextEditWindow::SetSel(long long Start, long long End) {
  // FGoalX is set to -1 on every selection set by message.
  FModel.SetSelection(Start, End);
  FGoalX = -1;
  return 0;
}

LRESULT TTextEditWindow::ExSetSel(LPARAM LParam) {
  const auto* range = RecordOf<EM_EXSETSEL>(LParam);
  if (!range) return 0;
  SetSel(range->cpMin, range->cpMax);
  return LRESULT(FModel.SelEnd());
}

LRESULT TTextEditWindow::GetSelText(LPARAM LParam) const {
  if (auto* out = RecordOf<EM_GETSELTEXT>(LParam)) *out = FModel.SelText();
  return LRESULT(FModel.SelLength());
}

LRESULT TTextEditWindow::ReplaceSel(WPARAM WParam, LPARAM LParam) {
  std::string text = LParam ? *RecordOf<EM_REPLACESEL>(LParam) : std::string();
  // Per EM_REPLACESEL, a nonzero WParam makes the replacement undoable. A truncated insert raises
  // FMaxTextPending, which AfterMessage turns into EN_MAXTEXT.
  ApplyResult(FModel.ReplaceSelection(text, TEditSource::Program, WParam != 0));
  return 0;
}

LRESULT TTextEditWindow::LimitText(std::size_t Limit) {
  FModel.SetLimit(Limit);
  return 0;
}

LRESULT TTextEditWindow::SetPasswordChar(WPARAM WParam) {
  FModel.SetPasswordChar(char32_t(WParam));
  DWORD style = Style();
  // Password character 0 clears ES_PASSWORD. The layout is rebuilt because it measures cells with
  // the mask character.
  SetWindowLongPtr(FWindow, GWL_STYLE, WParam ? style | ES_PASSWORD : style & ~DWORD(ES_PASSWORD));
  Relayout();
  return 0;
}

LRESULT TTextEditWindow::SetReadOnly(bool ReadOnly) {
  DWORD style = Style();
  SetWindowLongPtr(FWindow, GWL_STYLE, ReadOnly ? style | ES_READONLY : style & ~DWORD(ES_READONLY));
  // The new style reaches the model within this same message, not at the next one.
  UpdateStyleRules();
  Redraw();
  return 1;
}

LRESULT TTextEditWindow::SetEventMask(LPARAM LParam) {
  DWORD previous = FEventMask;
  FEventMask = DWORD(LParam);
  return LRESULT(previous);
}

LRESULT TTextEditWindow::SetBackgroundColor(WPARAM WParam, LPARAM LParam) {
  // Returns the colour in effect before the call, which is the system window colour when
  // automatic.
  COLORREF previous = FAutoBackground ? GetSysColor(COLOR_WINDOW) : FBackground;
  FAutoBackground = WParam != 0;
  FBackground = COLORREF(LParam);
  // A nonzero WParam selects the system colour, but LParam is stored either way. Dropping the
  // brush makes BackgroundBrush create one for the new colour at the next paint.
  ForgetBackgroundBrush();
  Redraw();
  return LRESULT(previous);
}

void TTextEditWindow::ForgetBackgroundBrush() {
  if (FBackgroundBrush) DeleteObject(FBackgroundBrush);
  FBackgroundBrush = nullptr;
}

// Only the default format is kept: its colour and whether it underlines.
LRESULT TTextEditWindow::SetCharFormat(WPARAM WParam, LPARAM LParam) {
  const auto* format = RecordOf<EM_SETCHARFORMAT>(LParam);
  if (!format) return 0;
  if (format->dwMask & CFM_COLOR) {
    FAutoTextColor = format->dwEffects & CFE_AUTOCOLOR;
    FTextColor = format->crTextColor;
  }
  // CFM_UNDERLINETYPE takes precedence over CFM_UNDERLINE when both are set.
  if (format->dwMask & CFM_UNDERLINETYPE)
    FUnderline = format->bUnderlineType != CFU_UNDERLINENONE;
  else if (format->dwMask & CFM_UNDERLINE)
    FUnderline = format->dwEffects & CFE_UNDERLINE;
  Redraw();
  return 1;
}

LRESULT TTextEditWindow::GetDialogCode() const {
  LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
  // Multi-line windows also take DLGC_WANTALLKEYS, so Enter and Tab reach them instead of the
  // dialog.
  return Multiline() ? code | DLGC_WANTALLKEYS : code;
}

void TTextEditWindow::ApplyResult(const TEditResult& Result) {
  // Only truncation is used from the result, and it is held until AfterMessage.
  if (Result.Truncated) FMaxTextPending = true;
}
