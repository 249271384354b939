// The typed rows' unit start-up: the check rows' default texts, then the
// text twins entered in the class registry in a fixed order, so forms can
// name them. Finalisation takes both back.
// Unit qvInspRw.
#include "inspector/rows/unit.h"

#include <vector>

#include "inspector/rows/blob_row.h"
#include "inspector/rows/button_row.h"
#include "inspector/rows/calc_row.h"
#include "inspector/rows/check_row.h"
#include "inspector/rows/currency_row.h"
#include "inspector/rows/date_row.h"
#include "inspector/rows/hyperlink_row.h"
#include "inspector/rows/graphic_row.h"
#include "inspector/rows/image_row.h"
#include "inspector/rows/mask_row.h"
#include "inspector/rows/memo_row.h"
#include "inspector/rows/mru_row.h"
#include "inspector/rows/pick_row.h"
#include "inspector/rows/popup_row.h"
#include "inspector/rows/spin_row.h"
#include "inspector/rows/time_row.h"
#include "platform/core/string_table.h"
#include "platform/core/units.h"

namespace {

// String-table identifiers of the check rows' default texts; LoadStr reads them at unit start-up.
constexpr int SqvValueChecked = 38901;
constexpr int SqvValueUnchecked = 38902;

// Both texts are empty until StartTypedRowsUnit runs and are emptied again by FinishTypedRowsUnit,
// so the accessors below return empty text outside the unit's life.
std::string CheckedText;
std::string UncheckedText;

// The list is built anew on each call, so start-up and finalisation walk the same sixteen classes
// in the same order; a twin added here is both registered and unregistered.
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

void StartTypedRowsUnit() {
  // The texts are read before any twin is registered, so a form that names a check twin can
  // already find its default texts.
  CheckedText = LoadStr(SqvValueChecked);
  UncheckedText = LoadStr(SqvValueUnchecked);
  for (const TMetaClass* twin : TextTwins()) RegisterClass(twin);
}

void FinishTypedRowsUnit() {
  // Every twin entered at start-up is taken back out of the class registry before the texts are
  // cleared.
  for (const TMetaClass* twin : TextTwins()) UnRegisterClass(twin);
  CheckedText.clear();
  UncheckedText.clear();
}

// The flag exists only so that RegisterUnit runs during static initialisation, handing over the
// unit's name, the two other unit names and the start and finish routines.
const bool TypedRowsUnitRegistered =
    RegisterUnit({"qvInspRw", {"qvInspct", "qvExEdtr"}, StartTypedRowsUnit, FinishTypedRowsUnit});

}  // namespace

// A reference to the stored text is returned, so a caller that keeps it sees the value set at
// start-up and the empty text after finalisation.
const std::string& DefaultValueChecked() { return CheckedText; }
const std::string& DefaultValueUnchecked() { return UncheckedText; }
