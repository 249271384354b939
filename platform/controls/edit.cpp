/*
 * Implements the edit control over the text-edit window's edit class, publishing its properties
 * for streaming. Settings that are style bits (border, case, hidden selection) recreate the
 * window, while the limit, password character and read-only flag are sent to a live window and
 * otherwise kept until CreateWnd sends them. The modify flag lives in the window while one exists
 * and in FModified otherwise, with DestroyWnd and CreateWnd carrying it across a recreation. Text,
 * selection and clipboard work are messages to the window, and EN_CHANGE notifications become
 * OnChange except during creation.
 */
#include "platform/controls/edit.h"
#include "platform/controls/edit_styles.h"

#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/core/properties.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_send.h"
#include "platform/win/styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

// The names follow the enum's order, so each name's index is its value.
const TEnumInfo EditCharCaseInfo{"ecNormal", "ecUpperCase", "ecLowerCase"};
const TEnumInfo AlignmentInfo{"taLeftJustify", "taRightJustify", "taCenter"};

namespace {
// Each property's last argument is the default value it is registered with.
void PublishEditProperties(TMetaClass& cls) {
  TPropertyBuilder<TCustomEdit> p(cls);
  p.Bool("AutoSelect", &TCustomEdit::AutoSelect, &TCustomEdit::SetAutoSelect, true);
  p.Bool("AutoSize", &TCustomEdit::AutoSize, &TCustomEdit::SetAutoSize, true);
  p.Enum("BorderStyle", &TCustomEdit::BorderStyle, &TCustomEdit::SetBorderStyle, BorderStyleInfo, bsSingle);
  p.Enum("CharCase", &TCustomEdit::CharCase, &TCustomEdit::SetCharCase, EditCharCaseInfo, ecNormal);
  p.Bool("HideSelection", &TCustomEdit::HideSelection, &TCustomEdit::SetHideSelection, true);
  p.Integer("MaxLength", &TCustomEdit::MaxLength, &TCustomEdit::SetMaxLength, 0);
  p.Char("PasswordChar", &TCustomEdit::PasswordChar, &TCustomEdit::SetPasswordChar, 0);
  p.Bool("ReadOnly", &TCustomEdit::ReadOnly, &TCustomEdit::SetReadOnly, false);
  p.String("Text", &TCustomEdit::Text, &TCustomEdit::SetText);
  p.Event("OnChange", &TCustomEdit::OnChange);
  cls.Publish({"Anchors", "Color", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font",
               "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu",
               "ShowHint", "TabOrder", "TabStop", "Visible", "OnClick", "OnDblClick",
               "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown",
               "OnKeyPress", "OnKeyUp", "OnMouseDown", "OnMouseMove", "OnMouseUp",
               "OnStartDrag"});
}

}  // namespace

IMPLEMENT_ABSTRACT(TCustomEdit, TWinControl, nullptr);
IMPLEMENT_COMPONENT(TEdit, TCustomEdit, PublishEditProperties);

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  SetControlStyle({csClickEvents, csSetCaption, csDoubleClicks});
  // 121 by 25 is the starting size; AutoSize then sets the height from the font through
  // CanAutoSize.
  SetBounds(0, 0, 121, 25);
  SetTabStop(true);
  SetParentColor(false);
  SetAutoSize(true);
}

TCustomEdit::~TCustomEdit() {
  // The brush is created lazily in CNCtlColorEdit and owned by the control.
  if (FBrush) DeleteObject(FBrush);
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
  // Border, case and hidden selection are window style bits fixed at creation, so a change needs a
  // new window.
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

// A new window takes the case style and converts the text it is made with.
void TCustomEdit::SetCharCase(TEditCharCase Value) {
  if (FCharCase == Value) return;
  FCharCase = Value;
  RecreateWnd();
}

void TCustomEdit::SetHideSelection(bool Value) {
  if (FHideSelection == Value) return;
  FHideSelection = Value;
  RecreateWnd();
}

void TCustomEdit::SetMaxLength(int Value) {
  // A negative limit becomes 0; for example SetMaxLength(-5) stores and sends 0.
  Value = std::max(Value, 0);
  if (FMaxLength == Value) return;
  FMaxLength = Value;
  if (HandleAllocated()) SendToWindow(EM_LIMITTEXT, WPARAM(Value));
}

void TCustomEdit::SetPasswordChar(char32_t Value) {
  // With no window the value waits for CreateWnd, which sends it when nonzero.
  if (FPasswordChar == Value) return;
  FPasswordChar = Value;
  if (!HandleAllocated()) return;
  SendToWindow(EM_SETPASSWORDCHAR, WPARAM(Value));
  Invalidate();
}

void TCustomEdit::SetReadOnly(bool Value) {
  if (FReadOnly == Value) return;
  FReadOnly = Value;
  if (HandleAllocated()) SendToWindow(EM_SETREADONLY, Value);
}

// With a window the window's own modify flag is the truth; without one the flag saved by
// DestroyWnd or SetModified.
bool TCustomEdit::Modified() const { return HandleAllocated() ? SendToWindow(EM_GETMODIFY) != 0 : FModified; }

void TCustomEdit::SetModified(bool Value) {
  if (HandleAllocated()) SendToWindow(EM_SETMODIFY, Value);
  else FModified = Value;
}

int TCustomEdit::SelStart() const {
  CHARRANGE range;
  // The selection is read back from the window as a character range; the start is its lower end.
  SendToWindow(EM_EXGETSEL, 0, PackRecord<EM_EXGETSEL>(&range));
  return range.cpMin;
}

// Start and end equal, so any selection collapses to a caret at Value.
void TCustomEdit::SetSelStart(int Value) { SendToWindow(EM_SETSEL, WPARAM(Value), Value); }

int TCustomEdit::SelLength() const {
  CHARRANGE range;
  SendToWindow(EM_EXGETSEL, 0, PackRecord<EM_EXGETSEL>(&range));
  return range.cpMax - range.cpMin;
}

void TCustomEdit::SetSelLength(int Value) {
  // The start stays and the end becomes start plus Value; for example start 3 and Value 4 select
  // characters 3 to 7.
  int start = SelStart();
  SendToWindow(EM_SETSEL, WPARAM(start), start + Value);
}

std::string TCustomEdit::SelText() const {
  std::string text;
  // The selected text is read out of the window into the string.
  SendToWindow(EM_GETSELTEXT, 0, PackRecord<EM_GETSELTEXT>(&text));
  return text;
}

void TCustomEdit::SetSelText(const std::string& Value) { SendToWindow(EM_REPLACESEL, 0, PackRecord<EM_REPLACESEL>(&Value)); }

// The end -1 selects to the end of the text whatever its length.
void TCustomEdit::SelectAll() { SendToWindow(EM_SETSEL, 0, -1); }

void TCustomEdit::ClearSelection() { SendToWindow(WM_CLEAR); }

void TCustomEdit::Clear() { SetText(""); }

void TCustomEdit::CopyToClipboard() { SendToWindow(WM_COPY); }

void TCustomEdit::CutToClipboard() { SendToWindow(WM_CUT); }

void TCustomEdit::PasteFromClipboard() { SendToWindow(WM_PASTE); }

void TCustomEdit::Undo() { SendToWindow(WM_UNDO); }

void TCustomEdit::ClearUndo() { SendToWindow(EM_EMPTYUNDOBUFFER); }

bool TCustomEdit::CanUndo() const { return SendToWindow(EM_CANUNDO) != 0; }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::CreateParams(TCreateParams& Params) {
  // The text-edit classes are registered before the base fills the parameters, then the window is
  // made as a subclass of the edit class.
  RegisterTextEditClasses();
  TWinControl::CreateParams(Params);
  CreateSubClass(Params, EditClassName);
  Params.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL | CharCaseStyle(FCharCase);
  if (!FHideSelection) Params.Style |= ES_NOHIDESEL;
  if (FPasswordChar) Params.Style |= ES_PASSWORD;
  if (FReadOnly) Params.Style |= ES_READONLY;
  // A single border is a sunken client edge with Ctl3D and a flat WS_BORDER without it.
  if (FBorderStyle == bsSingle) {
    if (Ctl3D()) Params.ExStyle |= WS_EX_CLIENTEDGE;
    else Params.Style |= WS_BORDER;
  }
}

// The window starts with the control's limit, password character and
// modify flag; the text it is created with is no change.
void TCustomEdit::CreateWnd() {
  // Creating the window sets its initial text, which sends EN_CHANGE; FCreating keeps that from
  // firing OnChange.
  FCreating = true;
  try {
    TWinControl::CreateWnd();
  } catch (...) {
    // The flag is cleared on failure too, or every later change would go unreported.
    FCreating = false;
    throw;
  }
  FCreating = false;
  // Only a live window can take these, so they are applied once it exists.
  SendToWindow(EM_LIMITTEXT, WPARAM(FMaxLength));
  if (FPasswordChar) SendToWindow(EM_SETPASSWORDCHAR, WPARAM(FPasswordChar));
  SendToWindow(EM_SETMODIFY, FModified);
}

void TCustomEdit::DestroyWnd() {
  // The window's modify flag is saved before it goes, so CreateWnd can hand it to the next window.
  FModified = Modified();
  TWinControl::DestroyWnd();
}

// The height of one line of the font inside the border.
bool TCustomEdit::CanAutoSize(int& NewWidth, int& NewHeight) {
  // For example a 3D single border gives frame 4, and with a font line height of 13 the height is
  // 13 + 4 + 2 = 19; no border gives 15. The width is left as it is.
  int frame = FBorderStyle == bsSingle ? (Ctl3D() ? 4 : 2) : 0;
  NewHeight = FontLineHeight(Font()) + frame + 2;
  return true;
}

void TCustomEdit::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CN_COMMAND: CNCommand(Message); return;
    case CN_CTLCOLOREDIT: CNCtlColorEdit(Message); return;
    // The text window's paint fills its whole client: it answers the erase
    // itself rather than have the control fill first.
    case WM_ERASEBKGND: DefaultHandler(Message); return;
    default: TWinControl::Dispatch(Message);
  }
}

LRESULT TCustomEdit::SendToWindow(UINT Msg, WPARAM WParam, LPARAM LParam) const {
  return SendMessage(const_cast<TCustomEdit*>(this)->Handle(), Msg, WParam, LParam);
}

void TCustomEdit::CNCommand(TMessage& Message) {
  // Only change notifications during normal running reach Change; other commands are ignored.
  if (HIWORD(Message.WParam) == EN_CHANGE && !FCreating) Change();
}

// The window paints on the control's colour with the font's colour.
void TCustomEdit::CNCtlColorEdit(TMessage& Message) {
  HDC dc = reinterpret_cast<HDC>(Message.WParam);
  SetTextColor(dc, ColorToRGB(Font()->Color()));
  SetBkColor(dc, ColorToRGB(Color()));
  // A new brush is made only on the first call or when the colour has changed since, so repeated
  // paints reuse one brush.
  if (!FBrush || FBrushColor != Color()) {
    if (FBrush) DeleteObject(FBrush);
    FBrush = CreateSolidBrush(ColorToRGB(Color()));
    FBrushColor = Color();
  }
  // The brush returned here is what the window fills its background with.
  Message.Result = reinterpret_cast<LRESULT>(FBrush);
}

// Entering a single-line edit by the keyboard selects everything when
// AutoSelect asks.
void TCustomEdit::CMEnter(TMessage& Message) {
  // The window's style is read, since a multiline window never auto-selects on entry.
  bool multiline = GetWindowLongPtr(Handle(), GWL_STYLE) & ES_MULTILINE;
  // A held left button means the edit is being entered by a click, which places the caret itself.
  if (FAutoSelect && !multiline && !IsKeyDown(VK_LBUTTON)) SelectAll();
  TWinControl::CMEnter(Message);
}

void TCustomEdit::CMFontChanged(TMessage& Message) {
  TWinControl::CMFontChanged(Message);
  // A new font changes the line height, so an auto-sized edit recomputes its height.
  if (AutoSize()) AdjustSize();
}
