// The popup row: its settings in its own editor (a former row's minimums
// never clamp this row's sizes), the sizes held above the minimums, the
// control forgotten when it goes, the editor's events reaching the row,
// Assign and RestoreDefaults.

#include "inspector/rows/popup_row.h"
#include "platform/controls/stdctrls/panel.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// A test handler for all four popup events. Each event appends its sender to Senders and a label
// to Calls, so the order and the senders can be checked together. CloseQuery refuses to close, and
// CloseUp replaces the text and refuses it.
struct TPopupLog : TObject {
  std::vector<std::string> Calls;
  void CloseQuery(TObject* Sender, bool& CanClose) {
    Senders.push_back(Sender);
    Calls.push_back("query");
    CanClose = false;
  }
  void CloseUp(TObject* Sender, std::string& Text, bool& Accept) {
    Senders.push_back(Sender);
    Calls.push_back("closeup " + Text);
    Text = "chosen";
    Accept = false;
  }
  void InitPopup(TObject* Sender) {
    Senders.push_back(Sender);
    Calls.push_back("init");
  }
  void Popup(TObject* Sender, const std::string& EditText) {
    Senders.push_back(Sender);
    Calls.push_back("popup " + EditText);
  }
  std::vector<TObject*> Senders;
};

class PopupRowTest : public TypedRowFixture {
public:
  // The name uses the row count taken before the row is added, so each call gives a new name.
  TqvInspectorTextPopupRow* AddPopup(const std::string& Text) {
    auto* row = Add<TqvInspectorTextPopupRow>("Popup" + std::to_string(Insp->RowCount()));
    row->SetText(Text);
    return row;
  }
};

TEST_F(PopupRowTest, TheSettingsReachTheRowsOwnEditor) {
  TqvInspectorTextPopupRow* row = AddPopup("x");
  TPanel* panel = new TPanel(Form);
  row->SetHideEditCursor(true);
  row->SetPopupAutoSize(false);
  row->SetPopupControl(panel);
  row->SetPopupFormBorderStyle(pbsSysPanel);
  row->SetPopupFormCaption("Pick");
  row->SetPopupFormClientEdge(true);
  row->SetPopupFormFlatBorder(false);
  row->SetPopupFormSizeable(false);
  row->SetPopupMinHeight(20);
  row->SetPopupMinWidth(30);
  row->SetPopupHeight(60);
  row->SetPopupWidth(70);
  // Every setting above differs from its default, so each check below shows it was copied into the
  // editor.
  TqvInplacePopupEdit* editor = Edit<TqvInplacePopupEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ClassType(), TqvInspectorPopupEdit::StaticClass());
  EXPECT_TRUE(editor->HideEditCursor());
  EXPECT_FALSE(editor->PopupAutoSize());
  EXPECT_EQ(editor->PopupControl(), panel);
  EXPECT_EQ(editor->PopupFormBorderStyle(), pbsSysPanel);
  EXPECT_EQ(editor->PopupFormCaption(), "Pick");
  EXPECT_TRUE(editor->PopupFormClientEdge());
  EXPECT_FALSE(editor->PopupFormFlatBorder());
  EXPECT_FALSE(editor->PopupFormSizeable());
  EXPECT_EQ(editor->PopupMinHeight(), 20);
  EXPECT_EQ(editor->PopupMinWidth(), 30);
  EXPECT_EQ(editor->PopupHeight(), 60);
  EXPECT_EQ(editor->PopupWidth(), 70);
}

TEST_F(PopupRowTest, AFormerRowsMinimumsNeverClampThisRowsSizes) {
  TqvInspectorTextPopupRow* large = AddPopup("a");
  large->SetPopupMinHeight(400);
  large->SetPopupMinWidth(500);
  TqvInspectorTextPopupRow* small = AddPopup("b");
  // Opening the editor for large first leaves minimums of 400 and 500 behind. Those are what must
  // not clamp small.
  ASSERT_NE(Edit<TqvInplacePopupEdit>(large), nullptr);
  TqvInplacePopupEdit* editor = Edit<TqvInplacePopupEdit>(small);
  // small keeps the default sizes, 200 high and 250 wide, rather than being raised to large's
  // minimums.
  EXPECT_EQ(editor->PopupHeight(), 200);
  EXPECT_EQ(editor->PopupWidth(), 250);

  TqvInspectorTextPopupRow* copy = AddPopup("c");
  // Assigning large raises copy's minimums. Assigning small afterwards must bring back a min
  // height of 100 and a height of 200.
  copy->Assign(large);
  copy->Assign(small);
  EXPECT_EQ(copy->PopupHeight(), 200);
  EXPECT_EQ(copy->PopupMinHeight(), 100);
}

TEST_F(PopupRowTest, TheSizesStayAboveTheMinimums) {
  struct Case {
    const char* Name;
    int MinWidth, Width, MinHeight, Height;
    int WantWidth, WantMinHeight, WantHeight;
  } cases[] = {
      {"a larger minimum raises the size", 300, 250, 100, 200, 300, 100, 200},
      {"a negative minimum is 0", 100, 250, -5, 10, 250, 0, 100},
      {"a size below the minimum is raised", 100, 40, 100, 50, 100, 100, 100},
  };
  // Sizes are set before minimums, so each size is first held to the default minimum of 100. In
  // the second case, the height of 10 is raised to 100, and the minimum of -5 then becomes 0
  // without lowering it. In the third case, 40 and 50 both rise to 100.
  for (const Case& c : cases) {
    TqvInspectorTextPopupRow* row = AddPopup("");
    row->SetPopupWidth(c.Width);
    row->SetPopupHeight(c.Height);
    row->SetPopupMinWidth(c.MinWidth);
    row->SetPopupMinHeight(c.MinHeight);
    EXPECT_EQ(row->PopupWidth(), c.WantWidth) << c.Name;
    EXPECT_EQ(row->PopupMinHeight(), c.WantMinHeight) << c.Name;
    EXPECT_EQ(row->PopupHeight(), c.WantHeight) << c.Name;
  }
}

TEST_F(PopupRowTest, TheRowForgetsAControlThatGoes) {
  TqvInspectorTextPopupRow* row = AddPopup("");
  TPanel* panel = new TPanel(Form);
  row->SetPopupControl(panel);
  // Freeing the panel must clear the row's reference to it.
  panel->Free();
  EXPECT_EQ(row->PopupControl(), nullptr);
}

TEST_F(PopupRowTest, TheEditorsEventsReachTheRowsWithTheRowAsSender) {
  TqvInspectorTextPopupRow* row = AddPopup("old");
  TPopupLog log;
  row->OnCloseQuery = {&log, &TPopupLog::CloseQuery};
  row->OnCloseUp = {&log, &TPopupLog::CloseUp};
  row->OnInitPopup = {&log, &TPopupLog::InitPopup};
  row->OnPopup = {&log, &TPopupLog::Popup};
  TqvInplacePopupEdit* editor = Edit<TqvInplacePopupEdit>(row);
  ASSERT_NE(editor, nullptr);
  // The CloseQuery handler answers false, and DoCloseQuery returns that answer.
  EXPECT_FALSE(editor->DoCloseQuery()) << "the handler's answer reaches the editor";
  editor->DoInitPopup();
  editor->DoPopup();
  std::string text = "typed";
  bool accept = true;
  editor->OnCloseUp(editor, text, accept);
  EXPECT_EQ(text, "chosen");
  EXPECT_FALSE(accept);
  // The popup label carries the row's text, "old", not the text handed to the close-up.
  EXPECT_EQ(log.Calls, (std::vector<std::string>{"query", "init", "popup old", "closeup typed"}));
  EXPECT_EQ(log.Senders, std::vector<TObject*>(4, row));
}

TEST_F(PopupRowTest, AssignCopiesTheSettingsAndRestoreDefaultsForgetsThem) {
  TPanel* panel = new TPanel(Form);
  TqvInspectorTextPopupRow* source = AddPopup("a");
  source->SetHideEditCursor(true);
  source->SetPopupAutoSize(false);
  source->SetPopupControl(panel);
  source->SetPopupFormBorderStyle(pbsSimple);
  source->SetPopupFormCaption("Choose");
  source->SetPopupFormClientEdge(true);
  source->SetPopupFormFlatBorder(false);
  source->SetPopupFormSizeable(false);
  source->SetPopupMinHeight(10);
  source->SetPopupMinWidth(20);
  source->SetPopupHeight(30);
  source->SetPopupWidth(40);
  TqvInspectorTextPopupRow* row = AddPopup("b");
  row->Assign(source);
  EXPECT_TRUE(row->HideEditCursor());
  EXPECT_FALSE(row->PopupAutoSize());
  EXPECT_EQ(row->PopupControl(), panel);
  EXPECT_EQ(row->PopupFormBorderStyle(), pbsSimple);
  EXPECT_EQ(row->PopupFormCaption(), "Choose");
  EXPECT_TRUE(row->PopupFormClientEdge());
  EXPECT_FALSE(row->PopupFormFlatBorder());
  EXPECT_FALSE(row->PopupFormSizeable());
  EXPECT_EQ(row->PopupMinHeight(), 10);
  EXPECT_EQ(row->PopupMinWidth(), 20);
  EXPECT_EQ(row->PopupHeight(), 30);
  EXPECT_EQ(row->PopupWidth(), 40);
  // Assign leaves the target row's own text alone.
  EXPECT_EQ(row->Text(), "b");
  // RestoreDefaults puts the flags and sizes back to their defaults but keeps the popup control
  // and the caption.
  row->RestoreDefaults();
  EXPECT_FALSE(row->HideEditCursor());
  EXPECT_TRUE(row->PopupAutoSize());
  EXPECT_EQ(row->PopupFormBorderStyle(), pbsDialog);
  EXPECT_FALSE(row->PopupFormClientEdge());
  EXPECT_TRUE(row->PopupFormFlatBorder());
  EXPECT_TRUE(row->PopupFormSizeable());
  EXPECT_EQ(row->PopupMinHeight(), 100);
  EXPECT_EQ(row->PopupMinWidth(), 100);
  EXPECT_EQ(row->PopupHeight(), 200);
  EXPECT_EQ(row->PopupWidth(), 250);
  EXPECT_EQ(row->PopupControl(), panel) << "the control is the program's";
  EXPECT_EQ(row->PopupFormCaption(), "Choose");
}

}  // namespace
