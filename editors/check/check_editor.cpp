// The check editor's value, its glyph strip, and the keys and mouse that
// push and toggle the box.
// Unit qvExEdtr.

#include "editors/check/check_editor.h"

#include "platform/controls/control_messages.h"
#include "platform/controls/shortcuts.h"
#include "platform/core/exceptions.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/focus.h"
#include "platform/win/message_codes.h"
#include "platform/win/paint.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

IMPLEMENT_COMPONENT(TqvInplaceCheckEdit, TqvInplaceEdit, nullptr);

const TqvInplaceEditClass& TqvInplaceCheckEdit::StaticEditorClass() {
  // Built once, on the first call, and chained to the base editor class's descriptor.
  static const TqvCheckEditClass descriptor(StaticClass(), &TqvInplaceEdit::StaticEditorClass());
  return descriptor;
}

// The caption is the control's text; nothing else of the inherited style.
TqvInplaceCheckEdit::TqvInplaceCheckEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TqvInplaceEdit(AOwner, EditorClass) {
  // Replaces the control style with just these two flags.
  SetControlStyle(TControlStyle{csSetCaption, csDoubleClicks});
}

TqvInplaceCheckEdit::~TqvInplaceCheckEdit() = default;

// --- the value -----------------------------------------------------------------------------

namespace {

// Null is the grayed state; a number outside the three states is no value.
TqvCheckBoxState StateFromVariant(const TVariant& Value) {
  // Null and empty both read as grayed.
  if (Value.IsNull() || Value.IsEmpty()) return cbsGrayed;
  int64_t state = Value.AsInteger();
  // Any integer outside the three states, such as 3, raises EConvertError naming the value.
  if (state < cbsUnchecked || state > cbsGrayed) throw EConvertError("'" + VarToStr(Value) + "' is not a check state");
  return TqvCheckBoxState(state);
}

// Keeps Modified and sets the value-assigning flag for a scope.
class TQuietAssignment {
public:
  // The destructor restores Modified and clears the flag even when the assignment throws. While
  // the flag is set, Click returns early, so an assigned value fires no click and no EditChanged.
  explicit TQuietAssignment(TqvInplaceEdit* Editor) : FEditor(Editor), FModified(Editor->Modified()) {
    Editor->SetAssigningValue(true);
  }
  ~TQuietAssignment() {
    FEditor->SetAssigningValue(false);
    FEditor->SetModified(FModified);
  }
  TQuietAssignment(const TQuietAssignment&) = delete;
  TQuietAssignment& operator=(const TQuietAssignment&) = delete;

private:
  TqvInplaceEdit* FEditor;
  bool FModified;
};

}  // namespace

void TqvInplaceCheckEdit::AssignEditValue(const TVariant& Value) {
  // An exception from StateFromVariant leaves the state unchanged and still passes through the
  // destructor.
  TQuietAssignment quiet(this);
  SetState(StateFromVariant(Value));
}

void TqvInplaceCheckEdit::FocusChanged(bool Focused) {
  TqvInplaceEdit::FocusChanged(Focused);
  // Saved on both gaining and losing focus; RestoreSavedText returns to this state.
  FSavedState = FState;
}

void TqvInplaceCheckEdit::RestoreSavedText() {
  // Nothing to restore unless the user changed the box.
  if (!GetModified()) return;
  // The quiet assignment puts the saved state back without firing a click.
  AssignEditValue(TVariant(int(FSavedState)));
  TqvInplaceEdit::RestoreSavedText();
}

// The value is the state as an integer.
void TqvInplaceCheckEdit::FetchEditValue(TVariant& Value) { Value = TVariant(int(FState)); }

// The text value is that same integer, not a caption.
void TqvInplaceCheckEdit::FetchTextValue(TVariant& Value) { Value = TVariant(int(FState)); }

void TqvInplaceCheckEdit::SetState(TqvCheckBoxState Value) {
  if (Value == FState) return;
  FState = Value;
  InvalidateCheck();
  // No click while loading. In every other case a state change goes through Click, which itself
  // stays silent during AssignEditValue.
  if (!ComponentState().Contains(csLoading)) Click();
}

void TqvInplaceCheckEdit::Click() {
  if (AssigningValue()) return;
  TqvInplaceEdit::Click();
  EditChanged();
}

void TqvInplaceCheckEdit::Toggle() {
  if (!IsEditable()) return;
  switch (FState) {
    // With AllowGrayed the cycle is unchecked, grayed, checked. Without it, the box alternates
    // between unchecked and checked.
    case cbsUnchecked: SetState(FAllowGrayed ? cbsGrayed : cbsChecked); break;
    case cbsChecked: SetState(cbsUnchecked); break;
    case cbsGrayed: SetState(cbsChecked); break;
  }
  // Marks the editor modified after every toggle that passes the editable check.
  SetModified(true);
}

// --- the look ---------------------------------------------------------------------------------

void TqvInplaceCheckEdit::SetGlyph(TBitmap* Value) {
  FGlyph.Set(Value);
  // A new glyph always restyles; a new glyph count restyles only when a glyph is set.
  StyleChanged();
}

void TqvInplaceCheckEdit::SetGlyphCount(int Value) {
  if (Value == FGlyphCount) return;
  FGlyphCount = Value;
  if (HasGlyph()) StyleChanged();
}

void TqvInplaceCheckEdit::SetShowNullFieldStyle(TqvShowNullFieldStyle Value) {
  if (Value == FShowNullFieldStyle) return;
  FShowNullFieldStyle = Value;
  InvalidateCheck();
}

std::unique_ptr<TqvEditViewData> TqvInplaceCheckEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplaceEdit::BuildViewData();
  // Assumes the inherited BuildViewData produced check-edit view data.
  auto& view = static_cast<TqvCheckEditViewData&>(*data);
  view.Caption = Text();
  view.FocusHugsText = true;
  view.Glyph = FGlyph.Image();
  view.GlyphCount = FGlyphCount;
  view.ShowNullFieldStyle = FShowNullFieldStyle;
  view.Pressed = FPressed;
  view.LineMode = lmVCenter;
  view.Alignment = Alignment();
  return data;
}

// The box's own rectangle, placed as the painting places it.
void TqvInplaceCheckEdit::InvalidateCheck() {
  if (!HandleAllocated()) return;
  int width = 0, height = 0;
  // Uses the same glyph size and alignment as painting, so only the box is invalidated, without
  // erasing. The caption is not repainted.
  TqvCheckEditClass::GetCheckGlyphSize(FGlyph.Image(), FGlyphCount, width, height);
  TRect text = ClientRect(), box;
  TqvCheckEditClass::CalcCheckRect(width, height, text, box, Alignment());
  InvalidateRect(HandleOrNull(), &box, false);
}

void TqvInplaceCheckEdit::SetPressed(bool Value) {
  if (Value == FPressed) return;
  FPressed = Value;
  InvalidateCheck();
}

// --- keys and mouse -------------------------------------------------------------------------

void TqvInplaceCheckEdit::KeyDown(WORD& Key, TShiftState Shift) {
  // Space only shows the box as pressed; the toggle comes on key-up.
  if (Key == VK_SPACE) SetPressed(true);
  if (Key == VK_LEFT) AskContainer(true);
  if (Key == VK_RIGHT) AskContainer(false);
  TqvInplaceEdit::KeyDown(Key, Shift);
}

// A Space whose key-down went to the container arrives only as a character.
void TqvInplaceCheckEdit::KeyPress(char32_t& Key) {
  // Kept because the base handler may change Key.
  char32_t typed = Key;
  TqvInplaceEdit::KeyPress(Key);
  // Toggles here only when no key-down pressed the box. Otherwise KeyUp toggles, so each press
  // toggles once.
  if (typed == ' ' && !FPressed && IsWritable()) Toggle();
}

void TqvInplaceCheckEdit::KeyUp(WORD& Key, TShiftState Shift) {
  if (Key == VK_SPACE && FPressed) {
    SetPressed(false);
    if (IsWritable()) Toggle();
  }
  TqvInplaceEdit::KeyUp(Key, Shift);
}

void TqvInplaceCheckEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TqvInplaceEdit::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !HandleAllocated()) return;
  // Capture keeps move and up messages arriving when the pointer leaves the control.
  SetCapture(HandleOrNull());
  FTracking = true;
  // The box shows pressed only while the pointer is inside the client area.
  SetPressed(PtInRect(ClientRect(), Point(X, Y)));
}

void TqvInplaceCheckEdit::MouseMove(TShiftState Shift, int X, int Y) {
  TqvInplaceEdit::MouseMove(Shift, X, Y);
  if (FTracking) SetPressed(PtInRect(ClientRect(), Point(X, Y)));
}

void TqvInplaceCheckEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Read before StopTracking clears it.
  bool pressed = FPressed;
  StopTracking();
  TqvInplaceEdit::MouseUp(Button, Shift, X, Y);
  // Toggles only for a left release that ended with the box still pressed, that is, inside the
  // control.
  if (Button == mbLeft && pressed && IsWritable()) Toggle();
}

void TqvInplaceCheckEdit::StopTracking() {
  if (!FTracking) return;
  FTracking = false;
  SetPressed(false);
  // Releases capture only if this editor still holds it.
  if (HandleAllocated() && GetCapture() == HandleOrNull()) ReleaseCapture();
}

// The caption's accelerator focuses the editor and toggles it.
void TqvInplaceCheckEdit::CMDialogChar(TMessage& Message) {
  // Not this caption's accelerator, or no focus possible: the base handles it.
  if (!IsAccel(WORD(Message.WParam), Text()) || !CanFocus()) {
    TqvInplaceEdit::CMDialogChar(Message);
    return;
  }
  SetFocus();
  // Toggles only if focus actually arrived.
  if (Focused()) Toggle();
  Message.Result = 1;
}

void TqvInplaceCheckEdit::Dispatch(TMessage& Message) {
  TqvInplaceEdit::Dispatch(Message);
  switch (Message.Msg) {
    // A cancelled drag stops tracking without toggling.
    case WM_CANCELMODE: StopTracking(); break;
    // Asks for arrows and all keys, so Space, Left and Right reach KeyDown instead of moving
    // dialog focus.
    case WM_GETDLGCODE: Message.Result |= DLGC_WANTARROWS | DLGC_WANTALLKEYS; break;
    // The caption is part of the view data, so a text change rebuilds the style.
    case CM_TEXTCHANGED: StyleChanged(); break;
    default: break;
  }
}
