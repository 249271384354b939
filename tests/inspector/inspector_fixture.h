#pragma once
// An inspector over plain test nodes: each node carries its caption, value,
// category flag, image and an optional fixed height, and the inspector
// draws values as plain text. A shown form hosts it on the headless system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/qvUtils.h"
#include "inspector/qvInspct.h"
#include "platform/controls/form.h"
#include "platform/gfx/canvas.h"
#include "tests/support/headless_app.h"

class TTestNode : public TqvInspectorNode {
public:
  using TqvInspectorNode::TqvInspectorNode;
  std::string Caption;
  std::string Value;
  bool Category = false;
  int ImageIndex = -1;
  int Height = 0;  // 0: the inspector's row height
};

class TTestInspector : public TCustomqvInspector {
  DECLARE_CLASS(TTestInspector, TCustomqvInspector)
public:
  explicit TTestInspector(TComponent* AOwner) : TCustomqvInspector(AOwner) {}

  int Clicks = 0;
  int DblClicks = 0;
  std::vector<std::string> Changes;  // "old>new" captions of DoChangeNode

  TqvInspectorNode* CreateNode() override { return new TTestNode(this); }
  void GetCellTexts(TqvInspectorNode* Node, std::string& Caption, std::string& ValueText) override {
    Caption = Test(Node)->Caption;
    ValueText = Test(Node)->Value;
  }
  bool IsCategoryNode(TqvInspectorNode* Node) override { return Node && Test(Node)->Category; }
  int GetImageIndex(TqvInspectorNode* Node) override { return Test(Node)->ImageIndex; }
  int GetNodeHeight(TqvInspectorNode* Node) override {
    return Test(Node)->Height ? Test(Node)->Height : TCustomqvInspector::GetNodeHeight(Node);
  }
  void DrawValue(TCanvas* Canvas, const TRect& R, TqvInspectorCellViewData& Data) override {
    Canvas->FillRect(R);
    TRect text = R;
    text.Left += 1;
    DrawCellText(Canvas->Handle(), Data.Text, int(Data.Text.size()), R, text, ctVCenter | ctTransparent, nullptr, Data.Font,
                 ColorToRGB(Data.BkColor), ColorToRGB(Data.TextColor));
  }
  void DoChangeNode(TqvInspectorNode* OldNode, TqvInspectorNode* Node) override {
    Changes.push_back(Name(OldNode) + ">" + Name(Node));
    TCustomqvInspector::DoChangeNode(OldNode, Node);
  }

  static TTestNode* Test(TqvInspectorNode* Node) { return static_cast<TTestNode*>(Node); }
  static std::string Name(TqvInspectorNode* Node) { return Node ? Test(Node)->Caption : "-"; }

protected:
  void Click() override { ++Clicks; }
  void DblClick() override { ++DblClicks; }
};

class InspectorTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    Form = TForm::CreateNew(Application);
    Form->SetBounds(50, 50, 600, 500);
    Insp = new TTestInspector(Form);
    Insp->SetParent(Form);
    Insp->SetBounds(10, 10, 200, 300);
    Form->Show();
    Process();
  }
  void Process() { Application->ProcessMessages(); }

  // A root line, or the last child of Parent.
  TTestNode* Add(const std::string& Caption, TqvInspectorNode* Parent = nullptr, const std::string& Value = "") {
    auto* node = TTestInspector::Test(Insp->AddNode());
    node->Caption = Caption;
    node->Value = Value.empty() ? Caption + " value" : Value;
    if (Parent) node->MoveTo(Parent, 1);
    return node;
  }
  // Roots named "0".."Count-1".
  void AddRoots(int Count) {
    Insp->BeginUpdate();
    for (int i = 0; i < Count; ++i) Add(std::to_string(i));
    Insp->EndUpdate();
  }
  // The captions of the lines in display order.
  std::string Lines() const {
    std::string text;
    for (TqvInspectorNode* node = Insp->Items(0); node; node = Insp->GetNextVisible(node))
      text += (text.empty() ? "" : " ") + TTestInspector::Name(node);
    return text;
  }

  TForm* Form = nullptr;
  TTestInspector* Insp = nullptr;
};
