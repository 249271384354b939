/*
 * Publishes a bar dock that a form places itself and maps its dock alignment onto the control's
 * alignment. Changing the alignment realigns the control under a bar-update lock when a manager is
 * joined, so the bars follow the new alignment once. Setting the manager joins it and attaches the
 * dock to the manager's bars. A bar cannot dock where its own window is one of the dock's parents.
 */
#include "bars/qvbar_bar_dock_control.h"

#include <optional>

#include "bars/qvbar_bar.h"
#include "bars/qvbar_dockable.h"
#include "bars/qvbar_manager.h"
#include "platform/core/properties.h"

namespace {

const TEnumInfo DockAlignInfo{"dalNone", "dalTop", "dalBottom", "dalLeft", "dalRight"};

// Any value without a match, dalNone included, gives alNone.
TAlign AlignFor(TqvBarDockAlign Value) {
  switch (Value) {
    case dalTop: return alTop;
    case dalBottom: return alBottom;
    case dalLeft: return alLeft;
    case dalRight: return alRight;
    default: return alNone;
  }
}

void BarDockControlProperties(TMetaClass& cls) {
  using T = TqvBarDockControl;
  TPropertyBuilder<T> b(cls);
  b.Enum("Align", &T::DockAlign, &T::SetDockAlign, DockAlignInfo, std::nullopt);
  b.Bool("AllowDocking", &T::AllowDocking, &T::SetAllowDocking, true);
  b.Reference<TqvBarManager>("BarManager", &T::BarManager, &T::SetBarManager);
  cls.Publish({"Anchors", "Color", "ParentColor", "Visible", "OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove",
               "OnMouseUp", "OnResize"});
}

}  // namespace

IMPLEMENT_COMPONENT(TqvBarDockControl, TqvDockControl, &BarDockControlProperties);

TqvBarDockControl::TqvBarDockControl(TComponent* AOwner) : TqvDockControl(AOwner) { SetAlign(alTop); }

// The bars forget the dock while it is whole.
TqvBarDockControl::~TqvBarDockControl() { JoinManager(nullptr); }

void TqvBarDockControl::SetDockAlign(TqvBarDockAlign Value) {
  if (Value == FDockAlign) return;
  FDockAlign = Value;
  // The lock is taken only with a manager and lasts until the method returns, after
  // AlignmentChanged.
  std::optional<TqvBarUpdateLock> lock;
  if (BarManager()) lock.emplace(BarManager());
  SetAlign(AlignFor(Value));
  AlignmentChanged();
}

void TqvBarDockControl::SetBarManager(TqvBarManager* Value) {
  if (Value == BarManager()) return;
  JoinManager(Value);
  if (Value) Value->Bars()->AttachDock(this);
}

// Docking here would put the bar's window inside a dock that lies within that same window, so any
// parent equal to it refuses. A bar with no window yet passes.
bool TqvBarDockControl::CanDockBar(TqvBar* Bar) const {
  if (!TqvDockControl::CanDockBar(Bar)) return false;
  TqvDockableBarWindow* window = Bar->Control();
  if (!window) return true;
  for (const TWinControl* parent = Parent(); parent; parent = parent->Parent())
    if (parent == window->Window()) return false;
  return true;
}
