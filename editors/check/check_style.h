#pragma once
// The check editors' style controller and style: a look without a border
// and with 3D boxes. One shared controller (editors/framework/value_editor_resources.h) is the
// default of every check editor's style in place of the global default
// controller.
// Unit qvExEdtr.

#include "editors/framework/edit_style.h"

class TqvCheckEditStyleController : public TqvEditStyleController {
  DECLARE_CLASS(TqvCheckEditStyleController, TqvEditStyleController)
public:
  explicit TqvCheckEditStyleController(TComponent* AOwner);
  void RestoreDefaults() override;

private:
  void ApplyCheckDefaults();
};

// A check editor's style: its defaults come from the shared check controller.
class TqvCheckEditStyle : public TqvEditStyle {
  DECLARE_CLASS(TqvCheckEditStyle, TqvEditStyle)
public:
  explicit TqvCheckEditStyle(TqvInplaceEdit* Editor);
};
