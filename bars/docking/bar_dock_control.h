#pragma once
// TqvBarDockControl: a dock a form places where it likes, beside the
// manager's four. It joins the manager it names; bars dock in it through
// their DockControl. It follows the manager's colour and sunken border
// until it is given its own.
// Unit qvBar.

#include "bars/docking/dock_control.h"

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

  // A colour given outside loading is the dock's own from then on.
  void SetColor(TColor Value);
  void SetParentColor(bool Value);
  bool UseOwnColor() const { return FUseOwnColor; }
  void SetUseOwnColor(bool Value);
  bool SunkenBorder() const { return GetSunkenBorder(); }
  void SetSunkenBorder(bool Value);
  bool UseOwnSunkenBorder() const { return FUseOwnSunkenBorder; }
  void SetUseOwnSunkenBorder(bool Value);
  // At design time an empty dock keeps a sliver to be found by, unless this.
  bool AllowZeroSizeInDesignTime() const { return FAllowZeroSizeInDesignTime; }
  void SetAllowZeroSizeInDesignTime(bool Value);

  bool GetSunkenBorder() const override;
  void UpdateColor() override;
  void Changed() override;
  // While loading the present thickness; with no rows the empty size.
  int ContentSize() const override;
  int EmptySize() const;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void Dispatch(TMessage& Message) override;

private:
  bool Designing() const { return ComponentState().Contains(csDesigning); }
  bool Reading() const { return ComponentState().Contains(csLoading); }

  TqvBarDockAlign FDockAlign = dalTop;
  bool FSunkenBorder = false;
  bool FUseOwnColor = false;
  bool FUseOwnSunkenBorder = false;
  bool FAllowZeroSizeInDesignTime = false;
};
