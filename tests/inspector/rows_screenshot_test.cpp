// A picture of one text row of every typed kind, the spin row in editing.

#include <cstdlib>

#include "inspector/rows/blob_row.h"
#include "inspector/rows/button_row.h"
#include "inspector/rows/calc_row.h"
#include "inspector/rows/check_row.h"
#include "inspector/rows/currency_row.h"
#include "inspector/rows/date_row.h"
#include "inspector/rows/graphic_row.h"
#include "inspector/rows/hyperlink_row.h"
#include "inspector/rows/image_row.h"
#include "inspector/rows/mask_row.h"
#include "inspector/rows/memo_row.h"
#include "inspector/rows/mru_row.h"
#include "inspector/rows/pick_row.h"
#include "inspector/rows/popup_row.h"
#include "inspector/rows/spin_row.h"
#include "inspector/rows/time_row.h"
#include "tests/inspector/picture_texts.h"
#include "tests/inspector/typed_row_fixture.h"
#include "tests/support/screen_shot.h"

namespace {

template <class Twin>
Twin* AddRow(TypedRowFixture& Fixture, const std::string& Caption, const std::string& Text) {
  Twin* row = Fixture.Add<Twin>("Row" + Caption);
  row->SetCaption(Caption);
  row->SetText(Text);
  return row;
}

TEST_F(TypedRowTest, Screenshot) {
  // Without the variable the test is skipped, so an ordinary run writes no picture file.
  if (!std::getenv("ORGCHART_SCREENSHOTS")) GTEST_SKIP() << "ORGCHART_SCREENSHOTS not set";
  // The 280 by 300 inspector at (10, 10) leaves a 10-pixel margin on every side of the 300 by 320
  // client area.
  Form->SetClientSize(300, 320);
  Insp->SetBounds(10, 10, 280, 300);
  // The divider at 100 splits the 280-pixel width into a 100-pixel caption column and the value
  // column.
  Insp->SetDividerPos(100);
  AddRow<TqvInspectorTextMaskRow>(*this, "Mask", "555-0142");
  AddRow<TqvInspectorTextDateRow>(*this, "Date", "12/15/2026");
  AddRow<TqvInspectorTextCheckRow>(*this, "Check", "True");
  AddRow<TqvInspectorTextCalcRow>(*this, "Calc", "42.5");
  AddRow<TqvInspectorTextButtonRow>(*this, "Button", "Open...");
  // Only the spin row is kept, because it is the one put into editing once every row exists.
  auto* spin = AddRow<TqvInspectorTextSpinRow>(*this, "Spin", "7");
  AddRow<TqvInspectorTextPickRow>(*this, "Pick", "Sales");
  AddRow<TqvInspectorTextImageRow>(*this, "Image", "");
  AddRow<TqvInspectorTextTimeRow>(*this, "Time", "09:30:00");
  AddRow<TqvInspectorTextCurrencyRow>(*this, "Currency", "1250");
  AddRow<TqvInspectorTextHyperLinkRow>(*this, "HyperLink", "https://example.org");
  AddRow<TqvInspectorTextMRURow>(*this, "MRU", "Berlin");
  AddRow<TqvInspectorTextBlobRow>(*this, "Blob", "Notes");
  AddRow<TqvInspectorTextPopupRow>(*this, "Popup", "Choose...");
  AddRow<TqvInspectorTextMemoRow>(*this, "Memo", "First line");
  AddRow<TqvInspectorTextGraphicRow>(*this, "Graphic", PngText(12, 12));
  // Opening the editor after all rows are added means no later row creation can disturb the
  // editing state the picture records.
  Edit<TqvInplaceEdit>(spin);
  // Pending paint messages must run before the shot, or the form could be captured half drawn.
  Application->ProcessMessages();
  SaveScreenOver(*Headless, Form->Handle(), "inspector-rows.png");
}

}  // namespace
