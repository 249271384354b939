// Unit qvExEdtr.
#include "editors/check/check_style.h"

#include "editors/framework/value_editor_resources.h"
#include "platform/core/properties.h"

namespace {

// The two values whose defaults differ are entered again, so a form stores
// them only when they differ from the check look.
void EnterCheckDefaults(TMetaClass& cls) {
  TPropertyBuilder<TqvCheckEditStyleController> b(cls);
  b.Enum("BorderStyle", &TqvCheckEditStyleController::BorderStyle, &TqvCheckEditStyleController::SetBorderStyle,
         EditBorderStyleInfo, xbsNone);
  b.Enum("ButtonStyle", &TqvCheckEditStyleController::ButtonStyle, &TqvCheckEditStyleController::SetButtonStyle,
         EditButtonViewStyleInfo, bts3D);
}

}  // namespace

IMPLEMENT_COMPONENT(TqvCheckEditStyleController, TqvEditStyleController, &EnterCheckDefaults);

TqvCheckEditStyleController::TqvCheckEditStyleController(TComponent* AOwner) : TqvEditStyleController(AOwner) {
  ApplyCheckDefaults();
}

void TqvCheckEditStyleController::RestoreDefaults() {
  BeginUpdate();
  TqvEditStyleController::RestoreDefaults();
  ApplyCheckDefaults();
  EndUpdate();
}

void TqvCheckEditStyleController::ApplyCheckDefaults() {
  SetBorderStyle(xbsNone);
  SetButtonStyle(bts3D);
}

IMPLEMENT_ABSTRACT(TqvCheckEditStyle, TqvEditStyle, nullptr);

TqvCheckEditStyle::TqvCheckEditStyle(TqvInplaceEdit* Editor) : TqvEditStyle(Editor, CheckEditStyleController()) {}
