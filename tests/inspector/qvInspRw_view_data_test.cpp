// An idle typed row is painted by its editor's class, which reads the view
// data as its own kind: each row's view data is made by that class.

#include <typeinfo>

#include "inspector/qvInspRw_button.h"
#include "inspector/qvInspRw_calc.h"
#include "inspector/qvInspRw_check.h"
#include "inspector/qvInspRw_currency.h"
#include "inspector/qvInspRw_date.h"
#include "inspector/qvInspRw_hyperlink.h"
#include "inspector/qvInspRw_image.h"
#include "inspector/qvInspRw_mask.h"
#include "inspector/qvInspRw_mru.h"
#include "inspector/qvInspRw_pick.h"
#include "inspector/qvInspRw_spin.h"
#include "inspector/qvInspRw_time.h"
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
