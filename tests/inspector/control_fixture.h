#pragma once
// An inspector with rows on a shown form of the headless system, with an
// in-memory registry for the layouts it stores.

#include <memory>
#include <string>

#include "inspector/qvInspct_control.h"
#include "platform/controls/form.h"
#include "platform/os/registry_store.h"
#include "tests/support/headless_app.h"

class ControlTest : public HeadlessAppTest {
public:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    FFormerStore = TRegistryStore::SetDefault(TRegistryStore::CreateInMemory());
    Form = TForm::CreateNew(Application);
    Form->SetBounds(50, 50, 600, 500);
    Insp = new TCustomqvInspectorControl(Form);
    Insp->SetName("Insp");
    Insp->SetParent(Form);
    Insp->SetBounds(10, 10, 240, 300);
    Form->Show();
    Application->ProcessMessages();
  }
  void TearDown() override {
    HeadlessAppTest::TearDown();
    TRegistryStore::SetDefault(FFormerStore);
  }
  TqvInspectorTextRow* AddText(const std::string& Caption, const std::string& Text) {
    auto* row = static_cast<TqvInspectorTextRow*>(Insp->AddRow(TqvInspectorTextRow::StaticClass()));
    row->SetCaption(Caption);
    row->SetText(Text);
    return row;
  }
  // The captions of Inspector's lines in tree order, children in brackets.
  static std::string Tree(TCustomqvInspectorControl* Inspector, TqvInspectorNode* Node = nullptr) {
    std::string text;
    const int count = Node ? Node->Count() : Inspector->Count();
    for (int i = 0; i < count; ++i) {
      TqvInspectorNode* child = Node ? Node->Items(i) : Inspector->Items(i);
      text += (text.empty() ? "" : " ") + Inspector->GetNodeRow(child)->Caption();
      if (child->HasChildren()) text += "(" + Tree(Inspector, child) + ")";
    }
    return text;
  }

  TForm* Form = nullptr;
  TCustomqvInspectorControl* Insp = nullptr;

private:
  std::shared_ptr<TRegistryStore> FFormerStore;
};
