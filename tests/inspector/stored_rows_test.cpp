// The calculator, button, pick, MRU, currency, hyperlink and check twins in a
// stored form: read and written back unchanged, each setting stored only
// when it differs from its default (a button row without buttons stays
// without; a limit set to its default is not stored). Assign copies every
// stored setting, and RestoreDefaults gives every one its default back.

#include "inspector/rows/button_row.h"
#include "inspector/rows/calc_row.h"
#include "inspector/rows/check_row.h"
#include "inspector/rows/currency_row.h"
#include "inspector/rows/hyperlink_row.h"
#include "inspector/rows/mru_row.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

const char* const StoredRows = R"(object Insp: TStoredInspector
  Left = 10
  Top = 10
  Width = 240
  Height = 300
  DividerPos = 75
  Data = {
    9D0000000900000008000000000000000300000053756D080000000000000005
    000000546F6F6C7308000000000000000600000053696D706C65080000000000
    00000400000043697479080000000000000006000000526563656E7408000000
    000000000500000050726963650800000000000000040000004C696E6B080000
    000000000004000000446F6E65080000000000000004000000466C6167000000
    00}
  object Sum: TqvInspectorTextCalcRow
    BeepOnError = False
    ButtonStyle = bsFlat
    Precision = 6
    QuickClose = True
    ShowButtonFrame = True
    PopupAlignment = taRightJustify
    PopupBorder = pbFlat
    Text = '12'
  end
  object Tools: TqvInspectorTextButtonRow
    Buttons = <
      item
        Default = True
        Kind = bkDown
      end
      item
        Default = False
        LeftAlignment = True
        Width = 20
      end>
    ClickKey = 0
    EditButtonStyle = ebsDown
    HideEditCursor = True
    Text = 'x'
  end
  object Simple: TqvInspectorTextButtonRow
    ButtonOnly = True
    EditButtonStyle = ebsSimple
  end
  object City: TqvInspectorTextPickRow
    CanDeleteText = True
    DropDownListStyle = True
    Items.Strings = ('Bonn' 'Köln')
    Revertable = False
    Sorted = True
    DropDownRows = 3
    DropDownWidth = 120
    ImmediateDropDown = False
    Text = 'Bonn'
  end
  object Recent: TqvInspectorTextMRURow
    Items.Strings = ('a.txt')
    ImmediateDropDown = True
    MaxItemCount = 3
    ShowEllipsis = False
    Text = 'a.txt'
  end
  object Price: TqvInspectorTextCurrencyRow
    DecimalPlaces = 3
    DisplayFormat = '0.000'
    MaxValue = 99.5
    UseThousandSeparator = True
    Text = '1.5'
  end
  object Link: TqvInspectorTextHyperLinkRow
    EditBackgroundColor = clYellow
    EditFontColor = clRed
    SingleClick = True
    StartKey = 113
    Text = 'https://example.org'
  end
  object Done: TqvInspectorTextCheckRow
    AllowGrayed = True
    Border3D = True
    Glyph.Data = {
      424D420000000000000036000000280000000300000001000000010020000000
      00000C000000C40E0000C40E00000000000000000000000000FF400000FF8000
      00FF}
    GlyphCount = 3
    ShowNullFieldStyle = nsGrayedChecked
    ValueChecked = 'Yes'
    ValueGrayed = '?'
    ValueUnchecked = 'No'
    Text = 'yes'
  end
  object Flag: TqvInspectorTextCheckRow
    ValueChecked = 'True'
    ValueUnchecked = 'False'
  end
end
)";

TEST_F(TypedRowTest, AStoredFormWithTheseTwinsWritesBackUnchanged) {
  EXPECT_EQ(WrittenAgain(StoredRows), StoredRows);
}

TEST_F(TypedRowTest, AssignCopiesEveryStoredSettingAndRestoreDefaultsGivesEveryDefaultBack) {
  TOwned<TStoredInspector> stored(new TStoredInspector(nullptr));
  ReadComponentText(stored.get(), StoredRows, "test");
  ASSERT_EQ(stored->RowCount(), 9);
  for (int i = 0; i < stored->RowCount(); ++i) {
    TqvInspectorRow* source = stored->Rows(i);
    SCOPED_TRACE(source->Name());
    TqvInspectorRow* copy = Insp->CreateRow(source->ClassType());
    copy->SetEditText(source->EditText());
    copy->Assign(source);
    EXPECT_EQ(StoredSettings(copy), StoredSettings(source));

    // A new row with the same value and items: RestoreDefaults keeps the
    // value and a pick row's items.
    TqvInspectorRow* fresh = Insp->CreateRow(source->ClassType());
    fresh->SetEditText(source->EditText());
    if (auto* pick = dynamic_cast<TqvInspectorPickRow*>(fresh))
      pick->SetItems(static_cast<TqvInspectorPickRow*>(source)->Items());
    copy->RestoreDefaults();
    EXPECT_EQ(StoredSettings(copy), StoredSettings(fresh));
  }
}

}  // namespace
