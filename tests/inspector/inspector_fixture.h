#pragma once
// An inspector over plain test nodes: each node carries its caption, value,
// category flag, image and an optional fixed height, and the inspector
// draws values as plain text. A shown form hosts it on the headless system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/framework/drawing.h"
#include "inspector/core/inspector.h"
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

// A windowless editor: its value is a string, Modified its own flag.
class TFakeEdit : public TqvInplaceEdit {
  DECLARE_CLASS(TFakeEdit, TqvInplaceEdit)
public:
  explicit TFakeEdit(TComponent* AOwner) : TqvInplaceEdit(AOwner, StaticEditorClass()) {}
  static const TqvInplaceEditClass& StaticEditorClass();

  std::string Value;
  int ActivationClicks = 0;
  void ClickAfterActivation() override { ++ActivationClicks; }
  void AssignEditValue(const TVariant& AValue) override { Value = AValue.AsString(); }
  std::string GetValueText() override { return Value; }
  // What a user's typing does.
  void Type(const std::string& Text) {
    Value = Text;
    SetModified(true);
  }
};

class TTestInspector : public TCustomqvInspector {
  DECLARE_CLASS(TTestInspector, TCustomqvInspector)
public:
  explicit TTestInspector(TComponent* AOwner) : TCustomqvInspector(AOwner) {}

  std::vector<std::string> Log;  // "load X", "write X=value"
  bool FailWrite = false;
  int Clicks = 0;
  int DblClicks = 0;
  std::vector<std::string> Events;  // WM_CAPTURECHANGED and MouseUp, in order
  std::vector<std::string> Changes;  // "old>new" captions of DoChangeNode

  TqvInspectorNode* CreateNode() override { return new TTestNode(this); }
  void GetCellTexts(TqvInspectorNode* Node, std::string& Caption, std::string& ValueText) override {
    Caption = Test(Node)->Caption;
    ValueText = Test(Node)->Value;
  }
  bool IsCategoryNode(TqvInspectorNode* Node) override { return Node && Test(Node)->Category; }
  // Row sizing ends here: the node keeps the height the user gave it.
  void SetNodeHeight(TqvInspectorNode* Node, int Height) override {
    Test(Node)->Height = Height;
    LayoutChanged();
  }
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
  // The fake editor, loaded from and written to the node's value.
  TqvInplaceEdit* CreateEditor(TqvInspectorNode* Node) override {
    return GetEditor(TFakeEdit::StaticEditorClass());
  }
  void LoadEditValue(TqvInspectorNode* Node, TqvInplaceEdit* Editor, TVariant& Value) override {
    Log.push_back("load " + Name(Node));
    Value = TVariant(Test(Node)->Value);
    Editor->AssignEditValue(Value);
  }
  void PostEditValue(TqvInspectorNode* Node, TqvInplaceEdit* Editor, TVariant& Value) override {
    if (!Editor->Modified()) return;
    if (FailWrite) throw Exception("refused");
    Test(Node)->Value = Editor->GetValueText();
    Log.push_back("write " + Name(Node) + "=" + Test(Node)->Value);
  }
  TFakeEdit* FakeEditor() { return static_cast<TFakeEdit*>(Editor()); }

  void DoChangeNode(TqvInspectorNode* OldNode, TqvInspectorNode* Node) override {
    Changes.push_back(Name(OldNode) + ">" + Name(Node));
    TCustomqvInspector::DoChangeNode(OldNode, Node);
  }

  static TTestNode* Test(TqvInspectorNode* Node) { return static_cast<TTestNode*>(Node); }
  static std::string Name(TqvInspectorNode* Node) { return Node ? Test(Node)->Caption : "-"; }

protected:
  void Click() override { ++Clicks; }
  void WndProc(TMessage& Message) override {
    if (Message.Msg == WM_CAPTURECHANGED) Events.push_back("WM_CAPTURECHANGED");
    TCustomqvInspector::WndProc(Message);
  }
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    Events.push_back("MouseUp");
    TCustomqvInspector::MouseUp(Button, Shift, X, Y);
  }
  void DblClick() override { ++DblClicks; }
};

// Public, so tables of cases can act on it.
class InspectorTest : public HeadlessAppTest {
public:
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
