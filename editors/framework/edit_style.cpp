// Unit qvCntner.
#include "editors/framework/edit_style.h"

#include <algorithm>

#include "editors/framework/container.h"
#include "platform/core/properties.h"

const TEnumInfo EditBorderStyleInfo{"xbsNone", "xbsSingle", "xbsThick", "xbsFlat", "xbs3D"};
const TEnumInfo EditButtonViewStyleInfo{"btsDefault", "bts3D", "btsFlat", "btsSimple", "btsHotFlat"};
const TEnumInfo EditButtonTransparenceInfo{"ebtNone", "ebtInactive", "ebtAlways", "ebtHideInactive"};
const TEnumInfo EditEdgeInfo{"edgLeft", "edgTop", "edgRight", "edgBottom"};

namespace {

// The seven look values, entered the same way for a controller and a
// style; a style stores a value only when it is the style's own.
template <class T>
void EnterLookValues(TMetaClass& cls, bool StoredWhenAssigned) {
  TPropertyBuilder<T> b(cls);
  // A controller gets no stored rule; a style gets one that stores a value only while its bit is
  // in AssignedValues, and since that rule casts to TqvEditStyle it is made only when
  // StoredWhenAssigned is true.
  auto assigned = [StoredWhenAssigned](TqvEditStyleValue Bit) -> TPropInfo::TStoredRule {
    if (!StoredWhenAssigned) return nullptr;
    return [Bit](const TObject* o) { return static_cast<const TqvEditStyle*>(o)->AssignedValues().Contains(Bit); };
  };
  const TqvDefaultLook look;
  std::optional<int64_t> noDefault;
  // Controllers store against TqvDefaultLook's values; styles get no default, since their stored
  // rule decides.
  auto def = [&](int64_t Value) { return StoredWhenAssigned ? noDefault : std::optional<int64_t>(Value); };
  b.Integer("BorderColor", &T::BorderColor, &T::SetBorderColor, def(look.BorderColor()), &ColorIdentMap())
      .SetStoredRule(assigned(svBorderColor));
  b.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, EditBorderStyleInfo, def(look.BorderStyle()))
      .SetStoredRule(assigned(svBorderStyle));
  b.Enum("ButtonStyle", &T::ButtonStyle, &T::SetButtonStyle, EditButtonViewStyleInfo, def(look.ButtonStyle()))
      .SetStoredRule(assigned(svButtonStyle));
  b.Enum("ButtonTransparence", &T::ButtonTransparence, &T::SetButtonTransparence, EditButtonTransparenceInfo,
         def(look.ButtonTransparence()))
      .SetStoredRule(assigned(svButtonTransparence));
  b.Set("Edges", &T::Edges, &T::SetEdges, EditEdgeInfo,
        StoredWhenAssigned ? std::nullopt : std::optional<uint64_t>(look.Edges().Bits()))
      .SetStoredRule(assigned(svEdges));
  b.Bool("HotTrack", &T::HotTrack, &T::SetHotTrack, StoredWhenAssigned ? std::nullopt : std::optional(look.HotTrack()))
      .SetStoredRule(assigned(svHotTrack));
  b.Bool("Shadow", &T::Shadow, &T::SetShadow, StoredWhenAssigned ? std::nullopt : std::optional(look.Shadow()))
      .SetStoredRule(assigned(svShadow));
}

void EnterControllerProperties(TMetaClass& cls) {
  EnterLookValues<TqvEditStyleController>(cls, false);
  // Only controllers also stream the OnStyleChanged event.
  TPropertyBuilder<TqvStyleController>(cls).Event("OnStyleChanged", &TqvStyleController::OnStyleChanged);
}

void EnterStyleProperties(TMetaClass& cls) { EnterLookValues<TqvEditStyle>(cls, true); }

}  // namespace

IMPLEMENT_ABSTRACT(TqvStyleController, TComponent, nullptr);
IMPLEMENT_COMPONENT(TqvEditStyleController, TqvStyleController, &EnterControllerProperties);
IMPLEMENT_ABSTRACT(TqvEditStyle, TPersistent, &EnterStyleProperties);

// --- TqvStyleController --------------------------------------------------------

TqvStyleController::TqvStyleController(TComponent* AOwner) : TComponent(AOwner) {}

// Editors that outlive their controller (the default one goes when the
// program ends) must not reach it afterwards.
TqvStyleController::~TqvStyleController() {
  // Each listening editor's style drops this controller only when it is that style's default one.
  for (TqvInplaceEdit* editor : FListeners)
    if (TqvEditStyle* style = editor->Style()) style->ControllerGone(this);
}

void TqvStyleController::EndUpdate() {
  // Never goes below zero, and always calls NotifyListeners, which does nothing while a lock
  // remains: after two BeginUpdate calls only the second EndUpdate restyles.
  if (FLockCount > 0) --FLockCount;
  NotifyListeners();
}

void TqvStyleController::AddListener(TqvInplaceEdit* Editor) {
  // An editor added twice is kept once.
  if (!HasListener(Editor)) FListeners.push_back(Editor);
}

void TqvStyleController::RemoveListener(TqvInplaceEdit* Editor) { std::erase(FListeners, Editor); }

bool TqvStyleController::HasListener(const TqvInplaceEdit* Editor) const {
  return std::find(FListeners.begin(), FListeners.end(), Editor) != FListeners.end();
}

void TqvStyleController::Loaded() {
  TComponent::Loaded();
  Changed();
}

void TqvStyleController::NotifyListeners() {
  if (FLockCount > 0 || ComponentState().Contains(csLoading)) return;
  // A restyled editor may leave the list; walk a copy.
  std::vector<TqvInplaceEdit*> listeners = FListeners;
  for (TqvInplaceEdit* editor : listeners)
    if (HasListener(editor)) ListenerChanged(editor);
}

void TqvStyleController::ListenerChanged(TqvInplaceEdit* Editor) {
  // Fires OnStyleChanged only when it is set.
  if (OnStyleChanged) OnStyleChanged(this, Editor);
}

// --- TqvEditStyleController ----------------------------------------------------

TqvEditStyleController::TqvEditStyleController(TComponent* AOwner) : TqvStyleController(AOwner) {
  // Starts from the constant look.
  CopyLookValues(*this, TqvDefaultLook());
}

void TqvEditStyleController::ListenerChanged(TqvInplaceEdit* Editor) {
  // Editors bound to another controller are left alone; an editor with no controller of its own
  // takes this controller's changes too.
  if (Editor->StyleController() && Editor->StyleController() != this) return;
  Editor->StyleChanged();
  TqvStyleController::ListenerChanged(Editor);
}

void TqvEditStyleController::RestoreDefaults() {
  // The lock holds back notifications during the copy, and EndUpdate sends one round.
  BeginUpdate();
  CopyLookValues(*this, TqvDefaultLook());
  EndUpdate();
}

void TqvEditStyleController::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvEditStyleController*>(Source);
  // Sources other than edit-style controllers go to the base Assign.
  if (!source) {
    TqvStyleController::Assign(Source);
    return;
  }
  BeginUpdate();
  CopyLookValues(*this, *source);
  EndUpdate();
}

// --- TqvEditStyle ----------------------------------------------------------------

TqvEditStyle::TqvEditStyle(TqvInplaceEdit* Editor, TqvEditStyleController* DefaultController)
    : FEditor(Editor), FDefaultController(DefaultController) {
  // Joins only when there are both an editor and a default controller; the destructor leaves on
  // the same condition, and not at all once ControllerGone has cleared the controller.
  if (FDefaultController && FEditor) FDefaultController->AddListener(FEditor);
}

TqvEditStyle::~TqvEditStyle() {
  if (FDefaultController && FEditor) FDefaultController->RemoveListener(FEditor);
}

void TqvEditStyle::ControllerGone(TqvStyleController* Controller) {
  // Only the default controller is cleared; the editor's own StyleController link is left as it
  // is.
  if (FDefaultController == Controller) FDefaultController = nullptr;
}

void TqvEditStyle::SetAssignedValues(TqvEditStyleValues Value) {
  // An unchanged set does not restyle. Clearing a bit lets that value fall back again; setting one
  // exposes whatever FLook holds.
  if (FAssignedValues == Value) return;
  FAssignedValues = Value;
  Changed();
}

void TqvEditStyle::RestoreDefaults() {
  // FLook keeps its values, hidden until their bits are set again; Changed runs even when no bit
  // was set.
  FAssignedValues = {};
  Changed();
}

void TqvEditStyle::Changed() {
  // A style with no editor tells nobody.
  if (FEditor) FEditor->StyleChanged();
}

void TqvEditStyle::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvEditStyle*>(Source);
  if (!source) {
    TPersistent::Assign(Source);
    return;
  }
  CopyLookValues(*this, *source);
}

TqvEditStyleController* TqvEditStyle::FallbackController() const {
  // The editor's own controller comes first, then the default one; null when neither is there.
  if (FEditor && FEditor->StyleController()) return FEditor->StyleController();
  return FDefaultController;
}

// The getter answers the style's own value when its bit is set, else Default<Name>: the fallback
// controller's value, or the TqvDefaultLook constant without one. The setter marks the value
// assigned even when it equals the inherited one: with Shadow unassigned and the controller giving
// true, SetShadow(true) sets the bit and restyles, and a second SetShadow(true) returns at once.
#define LOOK_VALUE(Type, Name, Bit)                                                                        \
  Type TqvEditStyle::Name() const { return FAssignedValues.Contains(Bit) ? FLook.Name : Default##Name(); } \
  void TqvEditStyle::Set##Name(Type Value) { Store(FLook.Name, Value, Bit); }                              \
  Type TqvEditStyle::Default##Name() const {                                                               \
    TqvEditStyleController* controller = FallbackController();                                             \
    return controller ? controller->Name() : TqvDefaultLook().Name();                                      \
  }

LOOK_VALUE(TColor, BorderColor, svBorderColor)
LOOK_VALUE(TqvEditBorderStyle, BorderStyle, svBorderStyle)
LOOK_VALUE(TqvEditButtonViewStyle, ButtonStyle, svButtonStyle)
LOOK_VALUE(TqvEditButtonTransparence, ButtonTransparence, svButtonTransparence)
LOOK_VALUE(TqvEditEdges, Edges, svEdges)
LOOK_VALUE(bool, HotTrack, svHotTrack)
LOOK_VALUE(bool, Shadow, svShadow)

#undef LOOK_VALUE
