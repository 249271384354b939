#include "tests/inspector/control_fixture.h"

#include "platform/os/registry_store.h"

IMPLEMENT_COMPONENT(TStoredInspector, TCustomqvInspectorControl, &TCustomqvInspector::PublishProperties);

void ControlFixture::SetUp() {
  HeadlessAppTest::SetUp();
  FFormerStore = TRegistryStore::SetDefault(TRegistryStore::CreateInMemory());
  Form = TForm::CreateNew(Application);
  Form->SetBounds(50, 50, 600, 500);
  Insp = new TStoredInspector(Form);
  Insp->SetName("Insp");
  Insp->SetParent(Form);
  Insp->SetBounds(10, 10, 240, 300);
  Form->Show();
  Application->ProcessMessages();
}

void ControlFixture::TearDown() {
  HeadlessAppTest::TearDown();
  TRegistryStore::SetDefault(FFormerStore);
}
