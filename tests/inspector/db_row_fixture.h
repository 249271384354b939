#pragma once
// Data-bound rows on the data-bound inspector of DBInspectorFixture, now
// over a data set of many field types with one record: NAME (string 30,
// "Ada"), BORN (date, Null), AT (date-time 40000.25), COUNT (integer 5),
// RATIO (float 0.5), PRICE (currency 12.5), OK (boolean True). The
// inspector shows only the rows a test binds.

#include <string>

#include "tests/inspector/db_inspector_fixture.h"

class DBRowFixture : public DBInspectorFixture {
public:
  void SetUp() override {
    DBInspectorFixture::SetUp();
    Rich = new TMemoryDataSet(Form);
    Rich->FieldDefs().Add("NAME", ftString, 30);
    for (auto [name, type] : {std::pair{"BORN", ftDate}, {"AT", ftDateTime}, {"COUNT", ftInteger},
                              {"RATIO", ftFloat}, {"PRICE", ftCurrency}, {"OK", ftBoolean}})
      Rich->FieldDefs().Add(name, type);
    Rich->Open();
    Rich->Append();
    Rich->FieldByName("NAME")->SetAsString("Ada");
    Rich->FieldByName("AT")->SetAsFloat(40000.25);
    Rich->FieldByName("COUNT")->SetAsInteger(5);
    Rich->FieldByName("RATIO")->SetAsFloat(0.5);
    Rich->FieldByName("PRICE")->SetAsFloat(12.5);
    Rich->FieldByName("OK")->SetAsBoolean(true);
    Rich->Post();
    Source->SetDataSet(Rich);
    Insp->SetDefaultFields(false);
    Connect();
  }

  TField* RichField(const std::string& Name) { return Rich->FieldByName(Name); }
  // A row of Class bound to FieldName, designed on the form.
  TqvInspectorRow* Bind(TClass Class, const std::string& FieldName) {
    TqvInspectorRow* row = Insp->AddRow(Class);
    row->SetFieldName(FieldName);
    return row;
  }
  template <class Row>
  Row* Bind(const std::string& FieldName) {
    return static_cast<Row*>(Bind(Row::StaticClass(), FieldName));
  }

  TMemoryDataSet* Rich = nullptr;
};
