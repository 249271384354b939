// The typed rows' unit start-up: the check rows' default texts, then the
// text twins entered in the class registry in a fixed order, so forms can
// name them. Finalisation takes both back.
#include "inspector/qvInspRw_unit.h"

#include <vector>

#include "inspector/qvInspRw_blob.h"
#include "inspector/qvInspRw_button.h"
#include "inspector/qvInspRw_calc.h"
#include "inspector/qvInspRw_check.h"
#include "inspector/qvInspRw_currency.h"
#include "inspector/qvInspRw_date.h"
#include "inspector/qvInspRw_hyperlink.h"
#include "inspector/qvInspRw_graphic.h"
#include "inspector/qvInspRw_image.h"
#include "inspector/qvInspRw_mask.h"
#include "inspector/qvInspRw_memo.h"
#include "inspector/qvInspRw_mru.h"
#include "inspector/qvInspRw_pick.h"
#include "inspector/qvInspRw_popup.h"
#include "inspector/qvInspRw_spin.h"
#include "inspector/qvInspRw_time.h"
#include "platform/core/string_table.h"
#include "platform/core/units.h"

namespace {

// String-table identifiers for the check rows' default checked and unchecked texts, loaded when
// the unit starts.
constexpr int SqvValueChecked = 38901;
constexpr int SqvValueUnchecked = 38902;

// Filled by StartTypedRowsUnit and cleared by FinishTypedRowsUnit. Before start and after finish,
// the accessors at the end return empty strings.
std::string CheckedText;
std::string UncheckedText;

// Builds the list anew on each call, so registration and unregistration walk the same classes.
std::vector<const TMetaClass*> TextTwins() {
  return {
      TqvInspectorTextMaskRow::StaticClass(),
      TqvInspectorTextDateRow::StaticClass(),
      TqvInspectorTextCheckRow::StaticClass(),
      TqvInspectorTextCalcRow::StaticClass(),
      TqvInspectorTextButtonRow::StaticClass(),
      TqvInspectorTextSpinRow::StaticClass(),
      TqvInspectorTextPickRow::StaticClass(),
      TqvInspectorTextImageRow::StaticClass(),
      TqvInspectorTextTimeRow::StaticClass(),
      TqvInspectorTextCurrencyRow::StaticClass(),
      TqvInspectorTextHyperLinkRow::StaticClass(),
      TqvInspectorTextBlobRow::StaticClass(),
      TqvInspectorTextMRURow::StaticClass(),
      TqvInspectorTextPopupRow::StaticClass(),
      TqvInspectorTextMemoRow::StaticClass(),
      TqvInspectorTextGraphicRow::StaticClass(),
  };
}

// Loads the texts before the twins enter the class registry.
void StartTypedRowsUnit() {
  CheckedText = LoadStr(SqvValueChecked);
  UncheckedText = LoadStr(SqvValueUnchecked);
  for (const TMetaClass* twin : TextTwins()) RegisterClass(twin);
}

// Unregisters the twins in the same list order as registration, then empties the texts.
void FinishTypedRowsUnit() {
  for (const TMetaClass* twin : TextTwins()) UnRegisterClass(twin);
  CheckedText.clear();
  UncheckedText.clear();
}

// Enters the unit under its name, listing qvInspct and qvExEdtr with it, together with its start
// and finish routines. The constant exists so that this runs during static initialisation.
const bool TypedRowsUnitRegistered =
    RegisterUnit({"qvInspRw", {"qvInspct", "qvExEdtr"}, StartTypedRowsUnit, FinishTypedRowsUnit});

}  // namespace

// Return references to the unit's strings, so a caller sees the loaded text only once the unit has
// started.
const std::string& DefaultValueChecked() { return CheckedText; }
const std::string& DefaultValueUnchecked() { return UncheckedText; }
