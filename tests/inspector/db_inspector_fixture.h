#pragma once
// A data-bound inspector, named Insp, on a shown form of the headless
// system, over an in-memory data set: ID (auto-increment), NAME (string 20)
// and W (integer), records "a" 1, "b" 2, "c" 3, the cursor on the first.
// The inspector is not connected until Connect.

#include <string>

#include "inspector/data/db_inspector.h"
#include "inspector/data/data_link.h"
#include "inspector/data/db_row.h"
#include "platform/controls/edit.h"
#include "platform/controls/form.h"
#include "platform/data/data_source.h"
#include "platform/data/field.h"
#include "platform/data/memory_dataset.h"
#include "platform/win/virtual_keys.h"
#include "tests/support/headless_app.h"

class DBInspectorFixture : public HeadlessAppTest {
public:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    Form = TForm::CreateNew(Application);
    Form->SetBounds(50, 50, 600, 500);
    Data = new TMemoryDataSet(Form);
    Data->FieldDefs().Add("ID", ftAutoInc);
    Data->FieldDefs().Add("NAME", ftString, 20);
    Data->FieldDefs().Add("W", ftInteger);
    Data->Open();
    for (auto [name, width] : {std::pair{"a", 1}, {"b", 2}, {"c", 3}}) {
      Data->Append();
      Field("NAME")->SetAsString(name);
      Field("W")->SetAsInteger(width);
      Data->Post();
    }
    Data->First();
    Source = new TDataSource(Form);
    Source->SetDataSet(Data);
    Insp = new TqvDBInspector(Form);
    Insp->SetName("Insp");
    Insp->SetParent(Form);
    Insp->SetBounds(10, 10, 300, 300);
    Elsewhere = new TEdit(Form);
    Elsewhere->SetParent(Form);
    Elsewhere->SetBounds(320, 10, 100, 20);
    Form->Show();
    Process();
  }

  void Process() { Application->ProcessMessages(); }
  void Connect() {
    Insp->SetDataSource(Source);
    Process();
  }
  TField* Field(const std::string& Name) { return Data->FieldByName(Name); }

  // The captions of the inspector's lines, in order, joined by ",".
  std::string Captions() {
    std::string text;
    for (int i = 0; i < Insp->Count(); ++i) {
      std::string caption, value;
      Insp->GetCellTexts(Insp->Items(i), caption, value);
      text += (i ? "," : "") + caption;
    }
    return text;
  }
  TqvInspectorRow* RowOf(TField* Bound) {
    for (int i = 0; i < Insp->RowCount(); ++i)
      if (Insp->Rows(i)->GetField() == Bound) return Insp->Rows(i);
    return nullptr;
  }
  // Focuses Row's line and shows its editor, as a click on it does.
  TqvInplaceEdit* Edit(TqvInspectorRow* Row) {
    Insp->SetFocus();
    Insp->SetFocusedNode(Row->Node());
    Insp->ShowEditor();
    Process();
    return Insp->Editor();
  }
  std::string EditorText() { return Insp->Editor() ? Insp->Editor()->GetValueText() : "<none>"; }
  void Type(const std::string& Text) {
    Headless->TypeText(Text);
    Process();
  }
  void Press(UINT Key) {
    Headless->PressKey(Key);
    Process();
  }

  TForm* Form = nullptr;
  TEdit* Elsewhere = nullptr;  // takes the focus when the inspector is left
  TMemoryDataSet* Data = nullptr;
  TDataSource* Source = nullptr;
  TqvDBInspector* Insp = nullptr;
};
