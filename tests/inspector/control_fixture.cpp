/*
 * Sets up each inspector test. An in-memory registry store replaces the default store for the
 * test. A form at 50,50 holds the TStoredInspector named Insp at 10,10, and the form is shown
 * before the test runs. TearDown runs the base teardown and then puts the former store back.
 * AddText appends a text row through AddRow, and Tree walks the lines recursively, joining
 * captions with spaces and bracketing each node's children.
 */
#include "tests/inspector/control_fixture.h"

#include "platform/os/registry_store.h"

IMPLEMENT_COMPONENT(TStoredInspector, TCustomqvInspectorControl, &TCustomqvInspectorControl::PublishProperties);

void ControlFixture::SetUp() {
  HeadlessAppTest::SetUp();
  // SetDefault returns the store it replaces, and FFormerStore keeps it so TearDown can restore
  // it.
  FFormerStore = TRegistryStore::SetDefault(TRegistryStore::CreateInMemory());
  Form = TForm::CreateNew(Application);
  Form->SetBounds(50, 50, 600, 500);
  Insp = new TStoredInspector(Form);
  Insp->SetName("Insp");
  Insp->SetParent(Form);
  Insp->SetBounds(10, 10, 240, 300);
  Form->Show();
  // The message queue is drained so the form and the inspector have their windows before any test
  // reads or paints them.
  Application->ProcessMessages();
}

void ControlFixture::TearDown() {
  HeadlessAppTest::TearDown();
  TRegistryStore::SetDefault(FFormerStore);
}

TqvInspectorTextRow* ControlFixture::AddText(const std::string& Caption, const std::string& Text) {
  auto* row = static_cast<TqvInspectorTextRow*>(Insp->AddRow(TqvInspectorTextRow::StaticClass()));
  row->SetCaption(Caption);
  row->SetText(Text);
  return row;
}

std::string ControlFixture::Tree(TCustomqvInspectorControl* Inspector, TqvInspectorNode* Node) {
  std::string text;
  // With no Node the walk starts at the inspector's root lines, so one function serves both the
  // top call and the recursion.
  const int count = Node ? Node->Count() : Inspector->Count();
  for (int i = 0; i < count; ++i) {
    TqvInspectorNode* child = Node ? Node->Items(i) : Inspector->Items(i);
    // The text is captions, not names, so rows without a name still show up.
    text += (text.empty() ? "" : " ") + Inspector->GetNodeRow(child)->Caption();
    if (child->HasChildren()) text += "(" + Tree(Inspector, child) + ")";
  }
  return text;
}
