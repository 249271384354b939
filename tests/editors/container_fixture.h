#pragma once
// A container that records every question its editors ask (with answers a
// test sets), editors that record the hooks the container calls, and a
// shown form to host them on the headless system.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "editors/framework/container.h"
#include "platform/controls/form.h"
#include "tests/support/headless_app.h"

class TRecordingContainer : public TCustomqvContainer {
  DECLARE_CLASS(TRecordingContainer, TCustomqvContainer)
public:
  explicit TRecordingContainer(TComponent* AOwner) : TCustomqvContainer(AOwner) { SetTabStop(true); }

  std::vector<std::string> Calls;
  bool Modify = true;
  bool CharValid = true;
  bool Blocks = false;
  bool TracksDblClick = false;
  bool WantsTab = false;
  bool ReadOnlyAnswer = false;
  // EditorKeyDown sets the key to this when it is not -1.
  int EditorKeyAnswer = -1;
  // A key forwarded to the container's KeyDown posts this editor.
  TqvInplaceEdit* PostOnKey = nullptr;

  bool CanEditorModify() override { return Log("CanEditorModify"), Modify; }
  bool IsEditorCharValid(char32_t Ch) override { return Log("IsEditorCharValid"), CharValid; }
  TqvEditStyle* CreateEditStyle(TqvInplaceEdit* Editor) override {
    Log("CreateEditStyle");
    return TCustomqvContainer::CreateEditStyle(Editor);
  }
  void ScrollLines(bool Up, int Count) override {
    Log("ScrollLines(" + std::string(Up ? "up" : "down") + "," + std::to_string(Count) + ")");
  }
  TColor EditorColor() override { return Log("EditorColor"), TCustomqvContainer::EditorColor(); }
  TFont* EditorFont() override { return Log("EditorFont"), TCustomqvContainer::EditorFont(); }
  bool IsReadOnly() override { return Log("IsReadOnly"), ReadOnlyAnswer; }
  void EditorKeyDown(WORD& Key, TShiftState Shift) override {
    Log("EditorKeyDown(" + std::to_string(Key) + ")");
    if (EditorKeyAnswer >= 0) Key = WORD(EditorKeyAnswer);
  }
  bool BlocksEditorKeys() override { return Log("BlocksEditorKeys"), Blocks; }
  bool TracksEditorDblClick() override { return Log("TracksEditorDblClick"), TracksDblClick; }
  bool EditorWantsTab() override { return Log("EditorWantsTab"), WantsTab; }
  void EditorRequest(bool Backward) override { Log(Backward ? "EditorRequest(back)" : "EditorRequest(forward)"); }
  void EditorFocusChanged() override { Log("EditorFocusChanged"); }
  void BeginEditorLoad() override {
    Log("BeginEditorLoad");
    TCustomqvContainer::BeginEditorLoad();
  }
  void EndEditorLoad() override {
    Log("EndEditorLoad");
    TCustomqvContainer::EndEditorLoad();
  }
  TqvPopupBorder DropDownBorder(TqvEditBorderStyle Style) override {
    Log("DropDownBorder");
    return TCustomqvContainer::DropDownBorder(Style);
  }

  bool Saw(const std::string& Call) const { return std::find(Calls.begin(), Calls.end(), Call) != Calls.end(); }
  int Count(const std::string& Call) const { return int(std::count(Calls.begin(), Calls.end(), Call)); }

protected:
  void KeyDown(WORD& Key, TShiftState Shift) override {
    Log("KeyDown(" + std::to_string(Key) + ")");
    if (PostOnKey) PostEditor(PostOnKey);
  }
  void KeyUp(WORD& Key, TShiftState Shift) override { Log("KeyUp(" + std::to_string(Key) + ")"); }
  void KeyPress(char32_t& Key) override { Log("KeyPress"); }
  void DblClick() override { Log("DblClick"); }

private:
  void Log(const std::string& Call) { Calls.push_back(Call); }
};

// Records the hooks of the activation protocol; its text is its value.
class TRecordingEdit : public TqvInplaceEdit {
  DECLARE_CLASS(TRecordingEdit, TqvInplaceEdit)
public:
  explicit TRecordingEdit(TComponent* AOwner) : TRecordingEdit(AOwner, StaticEditorClass()) {}
  static const TqvInplaceEditClass& StaticEditorClass();

  std::vector<std::string> Hooks;
  bool TextWindow = false;

  void EditorShown() override { Hooks.push_back("EditorShown"); }
  void SelectAllText() override { Hooks.push_back("SelectAllText"); }
  void MouseDownAfterActivation(int X, int Y) override {
    Hooks.push_back("MouseDownAfterActivation(" + std::to_string(X) + "," + std::to_string(Y) + ")");
  }
  void ClickAfterActivation() override { Hooks.push_back("ClickAfterActivation"); }
  void CaretToEnd() override { Hooks.push_back("CaretToEnd"); }
  bool HasTextWindow() override { return TextWindow; }
  using TqvInplaceEdit::KeyDown;
  using TqvInplaceEdit::KeyPress;
  using TqvInplaceEdit::AskContainer;

protected:
  TRecordingEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass) : TqvInplaceEdit(AOwner, EditorClass) {}
};

// A second editor class derived from the first: cached apart from it.
class TOtherEdit : public TRecordingEdit {
  DECLARE_CLASS(TOtherEdit, TRecordingEdit)
public:
  explicit TOtherEdit(TComponent* AOwner) : TRecordingEdit(AOwner, StaticEditorClass()) {}
  static const TqvInplaceEditClass& StaticEditorClass();
};

// An OnValidate handler that counts its calls and accepts or refuses,
// replacing the error text when it has one.
struct TValidator : TObject {
  bool Accept = false;
  std::string Text;
  int Calls = 0;
  void Validate(TObject*, std::string& Error, bool& AAccept) {
    ++Calls;
    if (!Text.empty()) Error = Text;
    AAccept = Accept;
  }
  void Attach(TqvInplaceEdit* Editor) { Editor->OnValidate = {this, &TValidator::Validate}; }
};

// An OnChange handler that frees the editor at its Nth change, as a user's
// handler may free the editor that called it.
struct TFreeOnChange : TObject {
  int Left = 1;
  void Changed(TObject* Sender) {
    if (--Left == 0) static_cast<TComponent*>(Sender)->Free();
  }
  void Attach(TqvInplaceEdit* Editor) { Editor->OnChange = {this, &TFreeOnChange::Changed}; }
};

class ContainerTest : public HeadlessAppTest {
protected:
  void SetUp() override {
    HeadlessAppTest::SetUp();
    Form = TForm::CreateNew(Application);
    Form->SetBounds(100, 100, 500, 400);
    Form->SetClientSize(400, 300);
    Container = new TRecordingContainer(Form);
    Container->SetParent(Form);
    Container->SetBounds(10, 10, 300, 200);
    Form->Show();
    Process();
  }
  void Process() { Application->ProcessMessages(); }
  // Types on the keyboard, or presses one key with a modifier held.
  void TypeKeys(std::string_view Keys) {
    Headless->TypeText(Keys);
    Process();
  }
  void PressWith(UINT Key, UINT Modifier = 0) {
    if (Modifier) Headless->KeyDown(Modifier);
    Headless->PressKey(Key);
    if (Modifier) Headless->KeyUp(Modifier);
    Process();
  }
  TRecordingEdit* Editor() { return static_cast<TRecordingEdit*>(Container->GetEditor(TRecordingEdit::StaticEditorClass())); }
  // Loads a text and shows the editor over a cell, as a container does.
  TRecordingEdit* Activate(const std::string& Text, TRect Cell = Rect(20, 20, 120, 40)) {
    TRecordingEdit* editor = Editor();
    Container->LoadEditor(editor, TVariant(Text));
    editor->ShowEditorAt(Cell);
    Process();
    Container->Calls.clear();
    editor->Hooks.clear();
    return editor;
  }

  // An editor standing alone on the form with the focus, and a container
  // beside it to take the focus.
  std::pair<TRecordingEdit*, TRecordingContainer*> FocusedStandaloneEditor() {
    auto* editor = new TRecordingEdit(Form);
    editor->SetParent(Form);
    editor->SetBounds(10, 220, 100, 20);
    editor->ShowEditor();
    auto* other = new TRecordingContainer(Form);
    other->SetParent(Form);
    other->SetBounds(200, 220, 100, 40);
    editor->SetFocus();
    Process();
    return {editor, other};
  }

  TForm* Form = nullptr;
  TRecordingContainer* Container = nullptr;
};
