// A stored form holding every text twin with settings of its own reads and
// writes back unchanged; the twins are made by name only once the typed
// rows' unit has entered them.

#include "inspector/qvInspRw_mask.h"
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
    190000000100000008000000000000000500000050686F6E6500000000}
  object Phone: TqvInspectorTextMaskRow
    Caption = 'Phone'
    EditMask = '999-99;0'
    IgnoreMaskBlank = True
    Text = '12345'
  end
end
)";

TEST_F(TypedRowTest, AStoredFormWithEveryTextTwinWritesBackUnchanged) {
  EXPECT_EQ(WrittenAgain(StoredTwins), StoredTwins);
}

TEST_F(TypedRowTest, TextTwinsAreFoundByNameAndTheirRowsAreNot) {
  EXPECT_EQ(FindClass("TqvInspectorTextMaskRow"), TqvInspectorTextMaskRow::StaticClass());
  EXPECT_THROW(FindClass("TqvInspectorMaskRow"), EClassNotFound);
}

}  // namespace
