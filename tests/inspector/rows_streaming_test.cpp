// A stored form holding every text twin with settings of its own reads and
// writes back unchanged; the twins are made by name only once the typed
// rows' unit has entered them.

#include "inspector/data_rows/lookup_row.h"
#include "inspector/rows/date_row.h"
#include "inspector/rows/image_row.h"
#include "inspector/rows/mask_row.h"
#include "inspector/rows/spin_row.h"
#include "inspector/rows/time_row.h"
#include "platform/core/exceptions.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

const char* const StoredTwins = R"(object Insp: TStoredInspector
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  DividerPos = 75
  Data = {
    5B0000000500000008000000000000000500000050686F6E6508000000000000
    0004000000426F726E080000000000000005000000436F756E74080000000000
    0000040000004B696E64080000000000000005000000537461727400000000}
  object Phone: TqvInspectorTextMaskRow
    Caption = 'Phone'
    EditMask = '999-99;0'
    IgnoreMaskBlank = True
    Text = '12345'
  end
  object Born: TqvInspectorTextDateRow
    DateButtons = [btnToday]
    DateOnError = deNull
    DateValidation = True
    PopupAlignment = taCenter
    PopupBorder = pbFlat
    SaveTime = False
    UseEditMask = True
    Text = '1.2.2003'
  end
  object Count: TqvInspectorTextSpinRow
    EditorEnabled = False
    Increment = 0.5
    MinValue = -2.5
    MaxValue = 10.0
    UseCtrlIncrement = False
    Text = '7.5'
    ValueType = vtFloat
  end
  object Kind: TqvInspectorTextImageRow
    DefaultImages = False
    Descriptions.Strings = ('Apple' 'Banana')
    DropDownRows = 3
    ImageIndexes.Strings = ('1' '0')
    MultiLineText = True
    ShowDescription = True
    Values.Strings = ('a' 'b')
    Text = 'b'
  end
  object Start: TqvInspectorTextTimeRow
    TimeEditFormat = tfHourMin
    UseCtrlIncrement = False
    Text = '09:30'
  end
end
)";

// WrittenAgain reads the text into an inspector and writes it out again; equal strings mean
// nothing was lost, added, reordered or reformatted on the way.
TEST_F(TypedRowTest, AStoredFormWithEveryTextTwinWritesBackUnchanged) {
  EXPECT_EQ(WrittenAgain(StoredTwins), StoredTwins);
}

// Each twin's own class name must lead FindClass back to that same class object.
TEST_F(TypedRowTest, TextTwinsAreFoundByNameAndTheirRowsAreNot) {
  for (const TMetaClass* twin : {TqvInspectorTextMaskRow::StaticClass(), TqvInspectorTextDateRow::StaticClass(),
                                 TqvInspectorTextSpinRow::StaticClass(), TqvInspectorTextImageRow::StaticClass(),
                                 TqvInspectorTextTimeRow::StaticClass()})
    EXPECT_EQ(FindClass(twin->ClassName()), twin);
  // The plain rows the twins stand on are not found by name: FindClass throws EClassNotFound for
  // each, and the streamed message names the failing class.
  for (const char* row : {"TqvInspectorMaskRow", "TqvInspectorDropDownRow", "TqvInspectorDateRow", "TqvInspectorSpinRow",
                          "TqvInspectorImageRow", "TqvInspectorTimeRow"})
    EXPECT_THROW(FindClass(row), EClassNotFound) << row;
}

// ListWidth, the drop-down width's older name, is read from old forms and
// written as DropDownWidth.
TEST_F(TypedRowTest, AnOldFormsListWidthIsReadAsTheDropDownWidth) {
  // The image twin and the lookup row each carry ListWidth and no DropDownWidth, so any width read
  // has to come from the older name.
  const std::string old = R"(object Insp: TStoredInspector
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  DividerPos = 75
  object Kind: TqvInspectorTextImageRow
    ListWidth = 150
  end
  object Boss: TqvInspectorLookupRow
    ListWidth = 120
  end
end
)";
  // The inspector has no owner and is freed by TOwned when the test ends.
  TOwned<TStoredInspector> stored(new TStoredInspector(nullptr));
  ReadComponentText(stored.get(), old, "test");
  // The assertion stops the test before the casts below could reach a missing row.
  ASSERT_EQ(stored->RowCount(), 2);
  // Both rows are read as drop-down rows, and each keeps its own width: 150 for the image twin and
  // 120 for the lookup row.
  EXPECT_EQ(static_cast<TqvInspectorDropDownRow*>(stored->Rows(0))->DropDownWidth(), 150);
  EXPECT_EQ(static_cast<TqvInspectorDropDownRow*>(stored->Rows(1))->DropDownWidth(), 120);
  // Writing the form out again shows the name under which the width is stored now.
  const std::string written = WriteComponentText(stored.get());
  // The old name is never written back, so a form read this way is saved only under the new name.
  EXPECT_EQ(written.find("ListWidth"), std::string::npos);
  EXPECT_NE(written.find("DropDownWidth = 150"), std::string::npos);
  EXPECT_NE(written.find("DropDownWidth = 120"), std::string::npos);
}

}  // namespace
