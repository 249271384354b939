// The hyperlink row: its settings in the editor, the start click reaching
// the row only while it has a handler, the idle cell's underlined link
// colour, Assign and RestoreDefaults.

#include "inspector/rows/hyperlink_row.h"
#include "platform/gfx/dc.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

// TStartLog records each sender that OnStartClick passes it.
struct TStartLog : TObject {
  std::vector<TObject*> Senders;
  void Started(TObject* Sender) { Senders.push_back(Sender); }
};

class HyperLinkRowTest : public TypedRowFixture {
public:
  TqvInspectorTextHyperLinkRow* AddLink(const std::string& Text) {
    auto* row = Add<TqvInspectorTextHyperLinkRow>("Link" + std::to_string(Insp->RowCount()));
    row->SetText(Text);
    return row;
  }
  // Returns owning view data, so each result stays valid on its own; the cell's TextColor starts
  // at clWindowText so a check can see when the row replaces it.
  std::unique_ptr<TqvEditViewData> Idle(TqvInspectorRow* Row) {
    auto data = TqvInspectorHyperLinkEdit::StaticEditorClass().CreateViewData();
    TqvInspectorCellViewData cell;
    cell.TextColor = clWindowText;
    Row->PrepareViewData(*data, cell);
    return data;
  }
};

TEST_F(HyperLinkRowTest, TheSettingsReachTheRowsOwnEditor) {
  TqvInspectorTextHyperLinkRow* row = AddLink("https://example.org");
  row->SetEditBackgroundColor(clYellow);
  row->SetEditFontColor(clRed);
  row->SetSingleClick(true);
  // The start key is Alt+F2, not the default, so the editor must receive it from the row.
  row->SetStartKey(TShortCut(scAlt | TShortCut(VK_F2)));
  TqvInplaceHyperLinkEdit* editor = Edit<TqvInplaceHyperLinkEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ClassType(), TqvInspectorHyperLinkEdit::StaticClass());
  // Both sides name the same descriptor object, so they are compared by address.
  EXPECT_EQ(&editor->EditorClass(), &TqvInspectorHyperLinkEdit::StaticEditorClass());
  // The row's edit background colour becomes the editor's Color, and its edit font colour becomes
  // the LinkColor.
  EXPECT_EQ(editor->Color(), clYellow);
  EXPECT_EQ(editor->LinkColor(), clRed);
  EXPECT_TRUE(editor->SingleClick());
  EXPECT_EQ(editor->StartKey(), TShortCut(scAlt | TShortCut(VK_F2)));
  EXPECT_EQ(editor->Text(), "https://example.org");
}

// Without a handler of the row's the editor keeps no handler, so it opens
// the link itself, through its checks.
TEST_F(HyperLinkRowTest, StartingReachesTheRowOnlyWhileItHasAHandler) {
  TqvInspectorTextHyperLinkRow* row = AddLink("https://example.org");
  TqvInplaceHyperLinkEdit* editor = Edit<TqvInplaceHyperLinkEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_FALSE(editor->OnStartClick.Assigned());
  // The editor is hidden so that the next Edit sets it up again and sees the handler assigned
  // below.
  Insp->HideEditor();

  TStartLog log;
  row->OnStartClick = {&log, &TStartLog::Started};
  editor = Edit<TqvInplaceHyperLinkEdit>(row);
  ASSERT_TRUE(editor->OnStartClick.Assigned());
  // Start with a handler assigned calls the row's handler with the row as sender, not the editor.
  editor->Start();
  EXPECT_EQ(log.Senders, std::vector<TObject*>{row});
}

// Without SingleClick the idle text keeps the cell's window text colour even though the font
// colour is red; the underline is there either way.
TEST_F(HyperLinkRowTest, TheIdleCellIsUnderlinedAndInTheLinkColourWithASingleClick) {
  TqvInspectorTextHyperLinkRow* row = AddLink("https://example.org");
  row->SetEditFontColor(clRed);
  auto data = Idle(row);
  EXPECT_EQ(data->TextColor, ColorToRGB(clWindowText));
  LOGFONT font;
  ASSERT_TRUE(GetObject(data->Font, font));
  EXPECT_TRUE(font.lfUnderline);
  row->SetSingleClick(true);
  EXPECT_EQ(Idle(row)->TextColor, ColorToRGB(clRed));
}

TEST_F(HyperLinkRowTest, AssignCopiesTheSettingsAndRestoreDefaultsForgetsThem) {
  TqvInspectorTextHyperLinkRow* source = AddLink("a");
  source->SetEditBackgroundColor(clYellow);
  source->SetEditFontColor(clRed);
  source->SetSingleClick(true);
  // A start key of 0 means no shortcut, and Assign must still carry it over.
  source->SetStartKey(0);
  TqvInspectorTextHyperLinkRow* row = AddLink("b");
  row->Assign(source);
  EXPECT_EQ(row->EditBackgroundColor(), clYellow);
  EXPECT_EQ(row->EditFontColor(), clRed);
  EXPECT_TRUE(row->SingleClick());
  EXPECT_EQ(row->StartKey(), 0);
  EXPECT_EQ(row->Text(), "b");
  row->RestoreDefaults();
  // The defaults are a white background, a blue link, no single click and Ctrl+Enter.
  EXPECT_EQ(row->EditBackgroundColor(), clWhite);
  EXPECT_EQ(row->EditFontColor(), clBlue);
  EXPECT_FALSE(row->SingleClick());
  EXPECT_EQ(row->StartKey(), TShortCut(scCtrl | TShortCut(VK_RETURN)));
  EXPECT_EQ(Idle(row)->TextColor, ColorToRGB(clWindowText)) << "the idle cell follows the restored settings";
}

}  // namespace
