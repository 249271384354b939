// Every row kind with every published setting moved off its default: the
// form text is the one recorded in every_row_setting_form.h, Assign copies
// every setting, and RestoreDefaults gives every default back.

#include <string>
#include <utility>

#include "platform/core/numbers.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "tests/inspector/db_row_fixture.h"
#include "tests/inspector/every_row_setting_form.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// Properties that are no setting: the component's name and tag, the row's
// value, and the field a data-bound row shows.
bool IsSetting(const TPropInfo& Info) {
  for (const char* name : {"Name", "Tag", "Text", "FieldName"})
    if (Info.Name() == name) return false;
  return Info.Kind() != TTypeKind::tkClass && Info.Kind() != TTypeKind::tkMethod;
}

// A setting of the row's family, not one every row has.
bool IsFamilySetting(const TPropInfo& Info) {
  return IsSetting(Info) && !IsPublishedProp(TqvInspectorRow::StaticClass(), Info.Name());
}

// A text of another value of the property than Row holds.
std::string OtherValue(const TPropInfo& Info, TObject* Row) {
  const std::string now = Info.GetText(Row);
  switch (Info.Kind()) {
    case TTypeKind::tkInteger: {
      int64_t number = 0;
      return TryStrToInt64(now, number) ? std::to_string(number + 3) : "7";
    }
    case TTypeKind::tkChar: return "x";
    case TTypeKind::tkFloat: return FloatToStr(StrToFloat(now) + 1.5);
    case TTypeKind::tkString: return now + "x";
    case TTypeKind::tkSet: return now == "[]" ? "[" + Info.Values().front() + "]" : "[]";
    default: {
      const std::vector<std::string> values = Info.Values();
      for (size_t i = 0; i < values.size(); ++i)
        if (SameText(values[i], now)) return values[(i + 1) % values.size()];
      return values.front();
    }
  }
}

void ChangeEvery(TqvInspectorRow* Row, bool (*Chosen)(const TPropInfo&)) {
  for (const TPropInfo* info : Row->ClassType()->Properties())
    if (Chosen(*info)) info->SetText(Row, OtherValue(*info, Row));
}

// Settings RestoreDefaults keeps: file filters and a caption are no
// defaults, and the lookup row keeps its keys.
const char* const KeptByRestoreDefaults[] = {"PictureFilter", "CustomFilter", "PopupFormCaption", "ClearKey",
                                             "CanDeleteText"};

// With every setting of its family changed, a copy of Row made by Assign
// stores what Row stores; restored, it stores what a new row of its class
// stores but for the settings RestoreDefaults keeps.
void ExpectAssignAndRestoreDefaults(TCustomqvInspectorControl* Inspector, TqvInspectorRow* Row) {
  SCOPED_TRACE(Row->ClassName());
  ChangeEvery(Row, &IsFamilySetting);
  TqvInspectorRow* copy = Inspector->CreateRow(Row->ClassType());
  copy->SetEditText(Row->EditText());
  copy->Assign(Row);
  EXPECT_EQ(StoredSettings(copy), StoredSettings(Row));
  TqvInspectorRow* fresh = Inspector->CreateRow(Row->ClassType());
  fresh->SetEditText(copy->EditText());
  std::string field;
  copy->GetFieldName(field);
  fresh->SetFieldName(field);
  copy->RestoreDefaults();
  for (const char* name : KeptByRestoreDefaults)
    if (const TPropInfo* info = fresh->ClassType()->FindProperty(name)) info->SetText(fresh, info->GetText(copy));
  EXPECT_EQ(StoredSettings(copy), StoredSettings(fresh));
}

const char* const TextRows[] = {
    "TqvInspectorTextRow",        "TqvInspectorTextBlobRow",     "TqvInspectorTextButtonRow",
    "TqvInspectorTextCalcRow",    "TqvInspectorTextCheckRow",    "TqvInspectorTextCurrencyRow",
    "TqvInspectorTextDateRow",    "TqvInspectorTextGraphicRow",  "TqvInspectorTextHyperLinkRow",
    "TqvInspectorTextImageRow",   "TqvInspectorTextMaskRow",     "TqvInspectorTextMemoRow",
    "TqvInspectorTextMRURow",     "TqvInspectorTextPickRow",     "TqvInspectorTextPopupRow",
    "TqvInspectorTextSpinRow",    "TqvInspectorTextTimeRow",     "TqvInspectorComplexRow",
};

// Each data-bound row over a field of the kind it edits.
const std::pair<const char*, const char*> DataBoundRows[] = {
    {"TqvInspectorDBRow", "NAME"},        {"TqvInspectorBlobRow", "NAME"},     {"TqvInspectorDBButtonRow", "NAME"},
    {"TqvInspectorDBCalcRow", "RATIO"},   {"TqvInspectorDBCheckRow", "OK"},    {"TqvInspectorDBCurrencyRow", "PRICE"},
    {"TqvInspectorDBDateRow", "BORN"},    {"TqvInspectorDBGraphicRow", "NAME"}, {"TqvInspectorDBHyperLinkRow", "NAME"},
    {"TqvInspectorDBImageRow", "COUNT"},  {"TqvInspectorDBMaskRow", "NAME"},   {"TqvInspectorDBMemoRow", "NAME"},
    {"TqvInspectorDBMRURow", "NAME"},     {"TqvInspectorDBPickRow", "NAME"},   {"TqvInspectorDBPopupRow", "NAME"},
    {"TqvInspectorDBSpinRow", "COUNT"},   {"TqvInspectorDBTimeRow", "AT"},     {"TqvInspectorLookupRow", "NAME"},
};

TEST_F(TypedRowTest, EveryRowKindWithEverySettingChangedIsStoredAsRecorded) {
  for (const char* name : TextRows) {
    TqvInspectorRow* row = Insp->CreateRow(FindClass(name));
    row->SetName(std::string(name).substr(12));
    row->SetEditText("v");
    ChangeEvery(row, &IsSetting);
  }
  EXPECT_EQ(WriteComponentText(Insp), EveryTextRowSettingForm);
  for (const char* name : TextRows) {
    TqvInspectorRow* row = Insp->CreateRow(FindClass(name));
    row->SetEditText("v");
    ExpectAssignAndRestoreDefaults(Insp, row);
  }
}

using DBEveryRowSettingTest = DBRowFixture;

TEST_F(DBEveryRowSettingTest, EveryDataBoundRowKindWithEverySettingChangedIsStoredAsRecorded) {
  for (auto [name, field] : DataBoundRows) {
    TqvInspectorRow* row = Bind(FindClass(name), field);
    row->SetName(std::string(name).substr(12));
    ChangeEvery(row, &IsSetting);
  }
  EXPECT_EQ(WriteComponentText(Insp), EveryDataBoundRowSettingForm);
  for (auto [name, field] : DataBoundRows) ExpectAssignAndRestoreDefaults(Insp, Bind(FindClass(name), field));
}

}  // namespace
