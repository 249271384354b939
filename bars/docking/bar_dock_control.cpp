// Unit qvBar.
#include "bars/docking/bar_dock_control.h"

#include <optional>

#include "bars/windows/bar.h"
#include "bars/docking/dockable_window.h"
#include "bars/manager/manager.h"
#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/color.h"
#include "platform/win/message_codes.h"
#include "platform/win/styles.h"

namespace {

// Names in TqvBarDockAlign order, the stored text of the Align property.
const TEnumInfo DockAlignInfo{"dalNone", "dalTop", "dalBottom", "dalLeft", "dalRight"};

// dalNone and anything unknown map to alNone.
TAlign AlignFor(TqvBarDockAlign Value) {
  switch (Value) {
    case dalTop: return alTop;
    case dalBottom: return alBottom;
    case dalLeft: return alLeft;
    case dalRight: return alRight;
    default: return alNone;
  }
}

// The thickness an empty dock keeps at design time.
constexpr int DesignEmptySize = 3;

void BarDockControlProperties(TMetaClass& cls) {
  using T = TqvBarDockControl;
  TPropertyBuilder<T> b(cls);
  // Color and ParentColor are stored only when the dock has its own colour that is not the
  // parent's.
  auto ownColor = [](const TObject* o) {
    auto* dock = static_cast<const T*>(o);
    return dock->UseOwnColor() && !dock->ParentColor();
  };
  // No default, so Align is always stored.
  b.Enum("Align", &T::DockAlign, &T::SetDockAlign, DockAlignInfo, std::nullopt);
  b.Bool("AllowDocking", &T::AllowDocking, &T::SetAllowDocking, true);
  b.Bool("AllowZeroSizeInDesignTime", &T::AllowZeroSizeInDesignTime, &T::SetAllowZeroSizeInDesignTime, false);
  b.Reference<TqvBarManager>("BarManager", &T::BarManager, &T::SetBarManager);
  b.Integer("Color", &T::Color, &T::SetColor, std::nullopt, &ColorIdentMap()).SetStoredRule(ownColor);
  b.Bool("ParentColor", &T::ParentColor, &T::SetParentColor, true).SetStoredRule(ownColor);
  // Read before UseOwnSunkenBorder, which would otherwise copy the manager's.
  b.Bool("SunkenBorder", &T::SunkenBorder, &T::SetSunkenBorder, std::nullopt).SetStoredRule([](const TObject* o) {
    return static_cast<const T*>(o)->UseOwnSunkenBorder();
  });
  b.Bool("UseOwnColor", &T::UseOwnColor, &T::SetUseOwnColor, false);
  b.Bool("UseOwnSunkenBorder", &T::UseOwnSunkenBorder, &T::SetUseOwnSunkenBorder, false);
  // Inherited properties made visible unchanged.
  cls.Publish({"Anchors", "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnResize"});
}

}  // namespace

IMPLEMENT_COMPONENT(TqvBarDockControl, TqvDockControl, &BarDockControlProperties);

// alTop matches the default FDockAlign of dalTop.
TqvBarDockControl::TqvBarDockControl(TComponent* AOwner) : TqvDockControl(AOwner) { SetAlign(alTop); }

// The bars forget the dock while it is whole.
TqvBarDockControl::~TqvBarDockControl() { JoinManager(nullptr); }

void TqvBarDockControl::SetDockAlign(TqvBarDockAlign Value) {
  if (Value == FDockAlign) return;
  FDockAlign = Value;
  // The optional holds the manager's update lock to the end of the method, across both SetAlign
  // and AlignmentChanged; without a manager no lock is taken.
  std::optional<TqvBarUpdateLock> lock;
  if (BarManager()) lock.emplace(BarManager());
  SetAlign(AlignFor(Value));
  AlignmentChanged();
}

void TqvBarDockControl::SetBarManager(TqvBarManager* Value) {
  if (Value == BarManager()) return;
  // The dock leaves its former manager before the new one's bars attach it; null only detaches.
  JoinManager(Value);
  if (Value) Value->Bars()->AttachDock(this);
  Changed();
}

bool TqvBarDockControl::CanDockBar(TqvBar* Bar) const {
  if (!TqvDockControl::CanDockBar(Bar)) return false;
  TqvDockableBarWindow* window = Bar->Control();
  // A bar without a window has no window that could hold the dock.
  if (!window) return true;
  // Walks up from the dock's parent; if the bar's window is among them, docking would put that
  // window inside itself.
  for (const TWinControl* parent = Parent(); parent; parent = parent->Parent())
    if (parent == window->Window()) return false;
  return true;
}

// --- look ----------------------------------------------------------------------

void TqvBarDockControl::SetColor(TColor Value) {
  // An equal colour is skipped only while ParentColor is off; with it on, the call reaches the
  // base.
  if (Value == Color() && !ParentColor()) return;
  TqvDockControl::SetColor(Value);
  // Values read from the form do not mark the colour as own; the stored rule already decides that.
  if (!Reading()) FUseOwnColor = true;
}

void TqvBarDockControl::SetParentColor(bool Value) {
  if (Value == ParentColor()) return;
  TqvDockControl::SetParentColor(Value);
  if (!Reading()) FUseOwnColor = true;
}

void TqvBarDockControl::SetUseOwnColor(bool Value) {
  if (Value == FUseOwnColor) return;
  FUseOwnColor = Value;
  // Switching off takes the inherited colour at once; switching on keeps the present one.
  if (!Value) UpdateColor();
}

void TqvBarDockControl::UpdateColor() {
  // With its own colour the base update is skipped, so the manager's colour cannot overwrite it.
  if (!FUseOwnColor) TqvDockControl::UpdateColor();
}

bool TqvBarDockControl::GetSunkenBorder() const {
  return FUseOwnSunkenBorder ? FSunkenBorder : TqvDockControl::GetSunkenBorder();
}

void TqvBarDockControl::SetSunkenBorder(bool Value) {
  if (FUseOwnSunkenBorder && Value == FSunkenBorder) return;
  FSunkenBorder = Value;
  // Setting the border makes it the dock's own, even when the value equals the inherited one.
  FUseOwnSunkenBorder = true;
  RecalcFrame();
}

void TqvBarDockControl::SetUseOwnSunkenBorder(bool Value) {
  if (Value == FUseOwnSunkenBorder) return;
  const bool former = GetSunkenBorder();
  // The effective value is kept as the own one, so switching on does not change the look: with the
  // manager's border true, own becomes true and no frame recalc follows; switching off recalcs
  // only if the manager's value differs.
  FSunkenBorder = former;
  FUseOwnSunkenBorder = Value;
  if (GetSunkenBorder() != former) RecalcFrame();
}

void TqvBarDockControl::Changed() {
  // Skipped while the dock is being destroyed.
  if (ComponentState().Contains(csDestroying)) return;
  UpdateColor();
  RecalcFrame();
}

// --- size ----------------------------------------------------------------------

int TqvBarDockControl::EmptySize() const {
  // Designing without AllowZeroSizeInDesignTime gives 3 pixels; otherwise 0.
  return Designing() && !FAllowZeroSizeInDesignTime ? DesignEmptySize : 0;
}

int TqvBarDockControl::ContentSize() const {
  // While loading, the present thickness (width when vertical, height otherwise) is kept, so
  // reading does not collapse the dock.
  if (Reading()) return IsVertical() ? ClientWidth() : ClientHeight();
  if (RowCount() == 0) return EmptySize();
  return TqvDockControl::ContentSize();
}

void TqvBarDockControl::SetAllowZeroSizeInDesignTime(bool Value) {
  if (Value == FAllowZeroSizeInDesignTime) return;
  FAllowZeroSizeInDesignTime = Value;
  // Only an empty dock's size depends on this flag.
  if (RowCount() == 0 && !Reading()) UpdateSize();
}

// --- window --------------------------------------------------------------------

void TqvBarDockControl::CreateParams(TCreateParams& Params) {
  TqvDockControl::CreateParams(Params);
  // The whole window redraws on resize so the dotted frame follows the edges.
  if (Designing()) Params.WindowClass.style |= CS_HREDRAW | CS_VREDRAW;
}

// At design time the dock shows where it is, bars or not.
void TqvBarDockControl::Paint() {
  if (!Designing()) return;
  TCanvas* canvas = Canvas();
  canvas->Pen()->SetStyle(psDot);
  canvas->Pen()->SetColor(clBtnShadow);
  canvas->Brush()->SetStyle(bsClear);
  // A dotted outline over the client area with a hollow brush, so bars are not painted over.
  canvas->Rectangle(0, 0, ClientWidth(), ClientHeight());
}

// An empty dock keeps the empty size whatever the form makes of it.
void TqvBarDockControl::Dispatch(TMessage& Message) {
  TqvDockControl::Dispatch(Message);
  // Checked after the base has handled WM_SIZE, so the empty size is put back over whatever the
  // resize gave.
  if (Message.Msg == WM_SIZE && RowCount() == 0 && !Reading()) UpdateSize();
}
