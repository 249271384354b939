#pragma once
// TqvBarDockControl: a dock a form places where it likes, beside the
// manager's four. It joins the manager it names; bars dock in it through
// their DockControl.

#include "bars/qvbar_dock_control.h"

enum TqvBarDockAlign { dalNone, dalTop, dalBottom, dalLeft, dalRight };

class TqvBarDockControl : public TqvDockControl {
  DECLARE_CLASS(TqvBarDockControl, TqvDockControl)
public:
  explicit TqvBarDockControl(TComponent* AOwner);
  ~TqvBarDockControl() override;

  // dalNone and dalTop dock bars as a top dock does.
  TqvBarDockAlign DockAlign() const { return FDockAlign; }
  void SetDockAlign(TqvBarDockAlign Value);
  void SetBarManager(TqvBarManager* Value);
  // A bar whose window holds this dock cannot dock in it.
  bool CanDockBar(TqvBar* Bar) const override;

private:
  TqvBarDockAlign FDockAlign = dalTop;
};
