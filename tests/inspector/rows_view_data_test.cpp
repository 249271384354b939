// An idle typed row is painted by its editor's class, which reads the view
// data as its own kind: each row's view data is made by that class.

#include <typeinfo>

#include "inspector/rows/button_row.h"
#include "inspector/rows/calc_row.h"
#include "inspector/rows/check_row.h"
#include "inspector/rows/currency_row.h"
#include "inspector/rows/date_row.h"
#include "inspector/rows/hyperlink_row.h"
#include "inspector/rows/image_row.h"
#include "inspector/rows/mask_row.h"
#include "inspector/rows/mru_row.h"
#include "inspector/rows/pick_row.h"
#include "inspector/rows/spin_row.h"
#include "inspector/rows/time_row.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

TEST_F(TypedRowTest, EachRowPaintsWithViewDataOfItsEditorsKind) {
  const TMetaClass* const twins[] = {
      TqvInspectorTextMaskRow::StaticClass(),     TqvInspectorTextDateRow::StaticClass(),     TqvInspectorTextCheckRow::StaticClass(),
      TqvInspectorTextCalcRow::StaticClass(),     TqvInspectorTextButtonRow::StaticClass(),
      TqvInspectorTextSpinRow::StaticClass(),     TqvInspectorTextPickRow::StaticClass(),
      TqvInspectorTextImageRow::StaticClass(),    TqvInspectorTextTimeRow::StaticClass(),
      TqvInspectorTextCurrencyRow::StaticClass(), TqvInspectorTextHyperLinkRow::StaticClass(),
      TqvInspectorTextMRURow::StaticClass(),
  };
  for (const TMetaClass* twin : twins) {
    TqvInspectorRow* row = Insp->CreateRow(twin);
    const auto made = row->GetEditorClass().CreateViewData();
    EXPECT_EQ(typeid(row->ViewData()), typeid(*made)) << twin->ClassName();
  }
  Insp->Repaint();
}

}  // namespace
