// Unit qvCntner.
#include "editors/framework/container.h"

#include "platform/core/filer.h"
#include "platform/core/properties.h"
#include "platform/gfx/brush.h"
#include "platform/win/focus.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

namespace {

// Every editor has a style and may have a controller; the editors that
// appear in forms publish them.
void EnterEditorProperties(TMetaClass& cls) {
  // Both properties are protected; Style is an object the editor owns and streams in place, while
  // StyleController is a reference whose setter runs SetStyleController, so a loaded form joins
  // the controller's listeners just as code does.
  TPropertyBuilder<TqvInplaceEdit> p(cls, TVisibility::Protected);
  p.Object<TqvEditStyle>("Style", &TqvInplaceEdit::Style);
  p.Reference<TqvEditStyleController>("StyleController", &TqvInplaceEdit::StyleController, &TqvInplaceEdit::SetStyleController);
}

}  // namespace

IMPLEMENT_COMPONENT(TqvInplaceEdit, TWinControl, &EnterEditorProperties);

const TqvInplaceEditClass& TqvInplaceEdit::StaticEditorClass() {
  // Built once on the first call and shared by every plain editor; the null second argument means
  // this descriptor has no parent descriptor, unlike the family descriptors, which pass their
  // base's.
  static const TqvInplaceEditClass descriptor(TqvInplaceEdit::StaticClass(), nullptr);
  return descriptor;
}

// Plain editors use the base descriptor; the family subclasses call the two-argument constructor
// with their own descriptor, so CreateEditStyle below goes through the family's descriptor.
TqvInplaceEdit::TqvInplaceEdit(TComponent* AOwner) : TqvInplaceEdit(AOwner, StaticEditorClass()) {}

TqvInplaceEdit::TqvInplaceEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass)
    : TWinControl(AOwner), FEditorClass(EditorClass), FBrush(new TBrush) {
  // Starts at the default with no explicit bit set, which is the same state RestoreDefaultValues
  // returns to.
  FAlignment = DefaultAlignment();
  TCustomqvContainer* container = GetContainer();
  // A container owner makes the style; otherwise the editor's class descriptor does. FStyle owns
  // the result either way.
  FStyle.reset(container ? container->CreateEditStyle(this) : EditorClass.CreateEditStyle(this));
  SetParentColor(false);
  SetCtl3D(false);
  SetTabStop(false);
  FBrush->SetColor(Color());
}

TqvInplaceEdit::~TqvInplaceEdit() = default;

// A controller going away clears this reference first (free notification),
// so one still set is alive, even while its owner is being destroyed.
void TqvInplaceEdit::BeforeDestruction() {
  // Leaving the controller's list and clearing the field before the base teardown keeps any later
  // notification from reaching this editor through a stale pointer.
  if (FStyleController) FStyleController->RemoveListener(this);
  FStyleController = nullptr;
  TWinControl::BeforeDestruction();
}

namespace {
uint64_t containerCasts = 0;
}  // namespace

// Every message asks for the container: the owner is cast once, not each time.
TCustomqvContainer* TqvInplaceEdit::GetContainer() const {
  TComponent* owner = Owner();
  if (!owner) return nullptr;
  // The cast runs only when the owner differs from the one last cast. Two calls with the same
  // owner raise containerCasts once. An owner that is not a container caches null, so it is not
  // cast again either.
  if (FCastOwner.Get() != owner) {
    ++containerCasts;
    FCastOwner = TWeakRef<TComponent>(owner);
    FContainer = dynamic_cast<TCustomqvContainer*>(owner);
  }
  return FContainer;
}

// The counter is shared by every editor in the program and never reset.
uint64_t TqvInplaceEdit::ContainerCastCount() { return containerCasts; }

// --- settings ---------------------------------------------------------------------

void TqvInplaceEdit::SetAlignment(TAlignment Value) {
  // The bit records an explicit setting, which streaming keeps; ApplyAlignment alone, as
  // RestoreDefaultValues uses it, changes the value without marking it.
  FStoredValues |= StoredBit(svAlignment);
  ApplyAlignment(Value);
}

void TqvInplaceEdit::ApplyAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  // A real change recreates the window; setting the same value returns early, so no recreation
  // happens.
  RecreateWnd();
}

void TqvInplaceEdit::SetReadOnly(bool Value) {
  FStoredValues |= StoredBit(svReadOnly);
  ApplyReadOnly(Value);
}

void TqvInplaceEdit::ApplyReadOnly(bool Value) { FReadOnly = Value; }

// An explicit setting wins; otherwise the binding decides. If SetReadOnly was never called, the
// bit is clear and BindingReadOnly answers, whatever FReadOnly holds.
bool TqvInplaceEdit::GetReadOnly() { return (FStoredValues & StoredBit(svReadOnly)) ? FReadOnly : BindingReadOnly(); }

void TqvInplaceEdit::SetTextOffsets(const TRect& Value) {
  if (FTextOffsets == Value) return;
  FTextOffsets = Value;
  RecreateWnd();
}

void TqvInplaceEdit::RestoreDefaultValues() {
  // Clears every explicit bit, the high byte included, before the defaults are applied unmarked.
  FStoredValues = 0;
  ApplyAlignment(DefaultAlignment());
  ApplyReadOnly(false);
}

// Copies the settings into the style the editor already owns; the editor never takes Value itself.
void TqvInplaceEdit::SetStyle(TqvEditStyle* Value) { FStyle->Assign(Value); }

// Binding to a controller: leave the old one, join the new one and let it
// restyle this editor; no controller restyles at once.
void TqvInplaceEdit::SetStyleController(TqvEditStyleController* Value) {
  if (FStyleController == Value) return;
  // A controller being destroyed tells this editor from its base
  // destructor: its own part is gone, and so is its list.
  if (FStyleController && !FStyleController->ComponentState().Contains(csDestroying))
    FStyleController->RemoveListener(this);
  FStyleController = Value;
  if (!Value) {
    StyleChanged();
    return;
  }
  // The order matters: join the list, ask to hear when the controller is freed so Notification can
  // drop it, then let it restyle this editor.
  Value->AddListener(this);
  Value->FreeNotification(this);
  Value->ListenerChanged(this);
}

void TqvInplaceEdit::Notification(TComponent* AComponent, TOperation Operation) {
  TWinControl::Notification(AComponent, Operation);
  // A freed controller is unbound through the setter, which skips RemoveListener because the
  // controller is in csDestroying, and then restyles through StyleChanged.
  if (Operation == opRemove && AComponent == FStyleController) SetStyleController(nullptr);
}

// The height needs no property of its own: the control's published Height
// has no default, so it is always written (a hosted editor never computes
// its own). "StoredValues" holds the low byte of the explicit settings.
void TqvInplaceEdit::DefineProperties(TFiler* Filer) {
  TWinControl::DefineProperties(Filer);
  // Reading keeps the high byte and replaces the low one: current 0x0103 and a streamed 5 give
  // 0x0105. Writing happens only when some bit is set, and it writes only the low byte.
  Filer->DefineProperty(
      "StoredValues",
      [this](TReader* Reader) { FStoredValues = TqvStoredValues((FStoredValues & 0xFF00) | (Reader->ReadInteger() & 0xFF)); },
      [this](TWriter* Writer) { Writer->WriteInteger(FStoredValues & 0xFF); }, FStoredValues != 0);
}

// --- the value --------------------------------------------------------------------

void TqvInplaceEdit::AssignEditValue(const TVariant& Value) { SetText(Value.IsNull() ? std::string() : VarToStr(Value)); }

// For this editor the edit value and the text value are both the plain text.
void TqvInplaceEdit::FetchEditValue(TVariant& Value) { Value = TVariant(Text()); }

void TqvInplaceEdit::FetchTextValue(TVariant& Value) { Value = TVariant(Text()); }

std::string TqvInplaceEdit::GetValueText() { return Text(); }

void TqvInplaceEdit::ReplaceText(const std::string& S) {
  // The text changes only when the editor may be edited, but the modified flag is set either way.
  if (IsEditable()) SetText(S);
  SetModified(true);
}

bool TqvInplaceEdit::GetModified() { return FModified; }

void TqvInplaceEdit::SetModified(bool Value) { FModified = Value; }

void TqvInplaceEdit::FocusChanged(bool) {
  // A snapshot is taken on every focus change, gaining or losing, since the flag is ignored;
  // RestoreSavedText rolls back to it.
  FSavedText = Text();
  FSavedModified = GetModified();
}

void TqvInplaceEdit::RestoreSavedText() {
  // Does nothing unless the editor is modified now and CanRestoreText allows it.
  if (!GetModified() || !CanRestoreText()) return;
  SetText(FSavedText);
  SetModified(FSavedModified);
}

void TqvInplaceEdit::EditChanged() {
  // The internal change handling runs before the user's OnChange handler.
  Changed();
  if (OnChange) OnChange(this);
}

// --- questions --------------------------------------------------------------------

bool TqvInplaceEdit::IsCharAccepted(char32_t Ch) {
  TCustomqvContainer* container = GetContainer();
  // Without a container, every character is accepted.
  return !container || container->IsEditorCharValid(Ch);
}

bool TqvInplaceEdit::IsEditable() {
  // Read-only wins; after that the container, if any, must allow modifying.
  if (ReadOnly()) return false;
  TCustomqvContainer* container = GetContainer();
  return !container || container->CanEditorModify();
}

// Without a window handle the editor is never focused.
bool TqvInplaceEdit::IsFocused() { return HandleAllocated() && GetFocus() == HandleOrNull(); }

bool TqvInplaceEdit::IsHotOrFocused() { return FHot || (IsFocused() && Enabled()); }

void TqvInplaceEdit::AskContainer(bool Backward) {
  if (TCustomqvContainer* container = GetContainer()) container->EditorRequest(Backward);
}

void TqvInplaceEdit::SetHotState(bool Value) { FHot = Value; }

void TqvInplaceEdit::StyleChanged() {
  UpdateBoundsAndRegion();
  Invalidate();
}

// --- showing and hiding ---------------------------------------------------------------

bool TqvInplaceEdit::IsShownInContainer() const { return EditorClass().IsInplace() ? FShown : Visible(); }

void TqvInplaceEdit::ShowEditorAt(const TRect& CellRect) {
  // An empty cell leaves the editor as it is, hidden or shown.
  if (IsRectEmpty(CellRect)) return;
  bool wasShown = FShown;
  TRect r = CellRect;
  // Grows the cell 2 pixels on each side: the cell (10,10,110,30) gives the bounds (8,8,112,32).
  InflateRect(r, 2, 2);
  SetBoundsRect(r);
  ShowEditor();
  // The editor takes the focus before the text is selected, so the selection is made in a focused
  // window.
  if (!IsFocused() && HandleAllocated()) ::SetFocus(HandleOrNull());
  SelectAllText();
  // EditorShown runs only when the editor goes from hidden to shown, not when a shown editor moves
  // to another cell.
  if (!wasShown) EditorShown();
}

void TqvInplaceEdit::ShowEditor() {
  // Shows the window at the bounds already set, without moving, resizing, activating it or
  // changing its z-order.
  SetWindowPos(Handle(), nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
  FShown = true;
}

void TqvInplaceEdit::HideEditor() {
  // The flag is cleared even when no window exists yet.
  FShown = false;
  if (!HandleAllocated()) return;
  // The area is invalidated only when the window is visible. SWP_NOREDRAW keeps the hiding from
  // repainting, so this invalidation is what repaints the host under the editor.
  if (IsWindowVisible(HandleOrNull())) InvalidateUnderEditor();
  SetWindowPos(HandleOrNull(), nullptr, 0, 0, 0, 0,
               SWP_HIDEWINDOW | SWP_NOREDRAW | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TqvInplaceEdit::InvalidateEditor() {
  if (HandleAllocated()) InvalidateRect(HandleOrNull(), nullptr, false);
}

void TqvInplaceEdit::InvalidateUnderEditor() {
  if (!HandleAllocated()) return;
  // Drops the editor's pending paint, then queues a full erase and repaint of it.
  ValidateRect(HandleOrNull(), nullptr);
  InvalidateRect(HandleOrNull(), nullptr, true);
  TWinControl* host = Parent();
  if (!host || !host->HandleAllocated()) return;
  TRect under = BoundsRect();
  ValidateRect(host->HandleOrNull(), &under);
  // The host area under the editor is repainted without erasing.
  InvalidateRect(host->HandleOrNull(), &under, false);
}
