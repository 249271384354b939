// The editors side by side: each one's idle cell, painted by its class,
// beside the live editor in editing, with an image list and the calendar
// open. With ORGCHART_SCREENSHOTS naming a folder the picture is written
// there as editors.png (docs/screenshots holds the committed one).

#include <gtest/gtest.h>

#include "editors/dates/date_editor.h"
#include "editors/text/mask_editor.h"
#include "editors/pictures/image_editor.h"
#include "editors/text/memo_editor.h"
#include "editors/framework/popup_list.h"
#include "editors/framework/value_editor_resources.h"
#include "editors/numbers/spin_editor.h"
#include "editors/dates/calendar.h"
#include "gallery_fixture.h"

namespace {

using EditorsScreenshotTest = GalleryTest;

TEST_F(EditorsScreenshotTest, EveryEditorIdleAndInEditingWithTheCalendarAndAnImageListOpen) {
  AddRow<TqvInplaceTextEdit>("Text", 12, 22, "Ann Lee", "Bob Brown");
  auto* mask = Gallery->GetEditor(TqvInplaceMaskEdit::StaticEditorClass());
  static_cast<TqvInplaceMaskEdit*>(mask)->SetEditMask("!99/99/0000;1;_");
  AddRow<TqvInplaceMaskEdit>("Mask", 46, 22, "14/02/2024", "15/03/2024");
  AddRow<TqvInplaceMemoEdit>("Memo", 80, 52, "Sales and\rmarketing", "Research\rand design");
  AddRow<TqvInplaceSpinEdit>("Spin", 144, 22, "42", "7");
  auto* date = AddRow<TqvInplaceDateEdit>("Date", 178, 22, std::to_string(int(Today) - 30), std::to_string(int(Today)));
  auto* image = static_cast<TqvInplaceImageEdit*>(Gallery->GetEditor(TqvInplaceImageEdit::StaticEditorClass()));
  image->SetImages(EditorToolImages());
  image->SetValues(Lines({"cut", "copy", "paste", "delete", "load", "save"}).get());
  image->SetDescriptions(Lines({"Cut", "Copy", "Paste", "Delete", "Load", "Save"}).get());
  AddRow<TqvInplaceImageEdit>("Image", 212, 22, "copy", "paste");

  auto* calendar = new TqvGridDatePopup(Form);
  calendar->SetEditor(mask);
  calendar->HandleNeeded();
  calendar->SetShownDate(Today);
  calendar->StartSelection(Today + 1);
  TPoint at = PopupColumn();
  calendar->SetBounds(at.X, at.Y, calendar->Width(), calendar->Height());
  calendar->ShowPopup();
  image->DropDown();
  Gallery->Invalidate();
  Process();

  EXPECT_EQ(mask->Text(), "15/03/2024");
  EXPECT_EQ(date->GetDate(), Today);
  ASSERT_TRUE(IsWindowVisible(calendar->Handle()));
  ASSERT_TRUE(IsWindowVisible(image->PopupList()->Handle()));
  Save("editors.png");
}

}  // namespace
