#pragma once
// A chart filling a shown form, with the application's loop delivering the
// keys, as in the program: what the in-place editor needs to take the focus
// and to receive Enter, Esc and Tab.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_fixture.h"
#include "orgchart/text_editor.h"
#include "platform/controls/form.h"
#include "platform/win/virtual_keys.h"
#include "tests/support/headless_app.h"

class ChartEditTest : public HeadlessAppTest {
protected:
  ChartEditTest() : HeadlessAppTest({1280, 1024}, false) {}
  void SetUp() override {
    HeadlessAppTest::SetUp();
    Form = TForm::CreateNew(Application);
    Form->SetBounds(0, 0, 700, 520);
    Chart = MakeChart(Form);
    Chart->SetBorderStyle(bsNone);
    Chart->SetBounds(0, 0, 640, 480);
    Chart->SetParent(Form);
    Form->Show();
    Chart->SetFocus();
    Process();
  }
  virtual TqvCustomOrgChart* MakeChart(TComponent* Owner) { return new TqvCustomOrgChart(Owner); }

  void Process() { Application->ProcessMessages(); }
  void Build(std::string_view Spec) {
    BuildTree(Chart, Spec);
    Process();
  }
  TqvOcNode* N(std::string_view Name) {
    TqvOcNode* node = Find(Chart, Name);
    EXPECT_NE(node, nullptr) << Name;
    return node;
  }
  // Presses a key with modifiers held.
  void Key(UINT VirtualKey, std::vector<UINT> Modifiers = {}) {
    for (UINT modifier : Modifiers) Headless->KeyDown(modifier);
    Headless->PressKey(VirtualKey);
    for (UINT modifier : Modifiers) Headless->KeyUp(modifier);
    Process();
  }
  void Type(std::string_view Text) {
    Headless->TypeText(Text);
    Process();
  }
  void Click(TPoint Client) {
    Headless->Click(Chart->ClientToScreen(Client));
    Process();
  }
  // Selects the node and opens the editor on it with F2.
  void EditNode(std::string_view Name) {
    Chart->SetSelected(N(Name));
    Key(VK_F2);
    ASSERT_TRUE(Open()) << Name;
  }

  TqvOcInplaceEdit* Editor() const {
    for (int i = 0; i < Chart->ControlCount(); ++i)
      if (auto* editor = dynamic_cast<TqvOcInplaceEdit*>(Chart->Controls(i))) return editor;
    return nullptr;
  }
  bool Open() const { return Editor() && Editor()->Visible(); }
  // The editor's client rectangle in the chart's client coordinates.
  TRect EditorClient() const {
    TRect client = Editor()->ClientRect();
    TPoint origin = Chart->ScreenToClient(Editor()->ClientToScreen({0, 0}));
    return {origin.X, origin.Y, origin.X + client.Width(), origin.Y + client.Height()};
  }

  TForm* Form = nullptr;
  TqvCustomOrgChart* Chart = nullptr;
};
