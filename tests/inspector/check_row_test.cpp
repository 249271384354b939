// The check row: its text read as a state in any letter case (anything
// else grayed) by the editor and the idle cell, the state written back as
// its text, the settings in the one shared editor, the toggle event, the
// line height from the box, and no value hint.

#include "editors/framework/value_editor_resources.h"
#include "inspector/rows/check_row.h"
#include "inspector/core/edit_style.h"
#include "platform/gfx/bitmap.h"
#include "platform/win/virtual_keys.h"
#include "tests/inspector/typed_row_fixture.h"

namespace {

struct TToggleLog : TObject {
  struct Toggle {
    TObject* Sender;
    std::string Text;
    TqvCheckBoxState State;
  };
  std::vector<Toggle> Toggles;
  int Changes = 0;
  void Toggled(TObject* Sender, const std::string& Text, TqvCheckBoxState State) {
    Toggles.push_back({Sender, Text, State});
  }
  void Changed(TObject*) { ++Changes; }
};

class CheckRowTest : public TypedRowFixture {
public:
  TqvInspectorTextCheckRow* AddYesNo(const std::string& Text) {
    auto* row = Add<TqvInspectorTextCheckRow>("Done");
    row->SetValueChecked("Yes");
    row->SetValueUnchecked("No");
    row->SetText(Text);
    return row;
  }
  static std::unique_ptr<TqvEditViewData> Idle(TqvInspectorRow* Row) {
    auto data = TqvInspectorCheckEdit::StaticEditorClass().CreateViewData();
    TqvInspectorCellViewData cell;
    Row->GetDisplayText(cell.Text);
    Row->PrepareViewData(*data, cell);
    return data;
  }
  static TOwned<TBitmap> Strip(int Width, int Height) {
    TOwned<TBitmap> strip(new TBitmap());
    strip->SetSize(Width, Height);
    return strip;
  }
};

struct CheckTextCase {
  const char* Text;
  TqvCheckBoxState State;
};

class CheckTextTest : public CheckRowTest, public ::testing::WithParamInterface<CheckTextCase> {};

// The editor and the idle cell read the text alike; the loaded value stays
// the text, so a text that is neither value is not replaced by merely
// opening and closing the editor.
TEST_P(CheckTextTest, TheTextShowsItsStateAndStaysUntilToggled) {
  auto* row = AddYesNo(GetParam().Text);
  auto* editor = Edit<TqvInplaceCheckEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->State(), GetParam().State);
  EXPECT_EQ(Insp->LastEditValue().AsString(), GetParam().Text);
  EXPECT_EQ(Idle(row)->Value.AsInteger(), GetParam().State);
  Insp->PostEditor();
  EXPECT_EQ(row->Text(), GetParam().Text);
}

INSTANTIATE_TEST_SUITE_P(Texts, CheckTextTest,
                         ::testing::Values(CheckTextCase{"Yes", cbsChecked}, CheckTextCase{"YES", cbsChecked},
                                           CheckTextCase{"no", cbsUnchecked}, CheckTextCase{"maybe", cbsGrayed},
                                           CheckTextCase{"", cbsGrayed}));

struct CheckStateCase {
  TqvCheckBoxState State;
  const char* ValueGrayed;
  const char* Written;
};

class CheckStateTest : public CheckRowTest, public ::testing::WithParamInterface<CheckStateCase> {};

TEST_P(CheckStateTest, TheEditorsStateComesBackAsItsText) {
  auto* row = AddYesNo("Yes");
  row->SetValueGrayed(GetParam().ValueGrayed);
  auto* editor = Edit<TqvInplaceCheckEdit>(row);
  ASSERT_NE(editor, nullptr);
  editor->SetState(GetParam().State);
  TVariant value;
  row->ReadEditorValue(editor, value);
  EXPECT_EQ(row->Text(), GetParam().Written);
  EXPECT_EQ(value.AsString(), GetParam().Written);
}

INSTANTIATE_TEST_SUITE_P(States, CheckStateTest,
                         ::testing::Values(CheckStateCase{cbsChecked, "", "Yes"},
                                           CheckStateCase{cbsUnchecked, "", "No"},
                                           CheckStateCase{cbsGrayed, "", ""},
                                           CheckStateCase{cbsGrayed, "unknown", "unknown"}));

TEST_F(CheckRowTest, NewRowsTakeTheUnitsTextsAndRestoreDefaultsGivesThemBack) {
  auto* row = AddYesNo("");
  row->RestoreDefaults();
  EXPECT_EQ(row->ValueChecked(), "True");
  EXPECT_EQ(row->ValueUnchecked(), "False");
  EXPECT_EQ(row->ValueGrayed(), "");
  row->SetText("TRUE");
  EXPECT_EQ(row->StateOfText(row->Text()), cbsChecked);
}

// Every check row shares one editor, so what one row gave it must not
// stay for the next.
TEST_F(CheckRowTest, TheSettingsReachTheSharedEditorAndAGlyphLeavesWithItsRow) {
  auto* framed = AddYesNo("Yes");
  framed->SetAllowGrayed(true);
  framed->SetBorder3D(true);
  framed->SetGlyph(Strip(30, 10).get());
  framed->SetGlyphCount(3);
  framed->SetShowNullFieldStyle(nsInactive);
  auto* plain = Add<TqvInspectorTextCheckRow>("Plain");

  auto* editor = Edit<TqvInplaceCheckEdit>(framed);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ClassType(), TqvInspectorCheckEdit::StaticClass());
  EXPECT_EQ(editor->Alignment(), taCenter);
  EXPECT_TRUE(editor->AllowGrayed());
  EXPECT_EQ(editor->Style()->ButtonStyle(), bts3D);
  EXPECT_TRUE(editor->HasGlyph());
  EXPECT_EQ(editor->GlyphCount(), 3);
  EXPECT_EQ(editor->ShowNullFieldStyle(), nsInactive);

  // The inspector's style stands in for the check editor's own: its
  // defaults follow the paint style, the row sets the button style.
  ASSERT_NE(dynamic_cast<TqvInspectorEditStyle*>(editor->Style()), nullptr);
  EXPECT_EQ(editor->Style()->BorderStyle(), xbsNone);
  Insp->SetPaintStyle(ipsCategorized);
  EXPECT_EQ(editor->Style()->BorderStyle(), xbsFlat);
  Insp->SetPaintStyle(ipsStandard);

  ASSERT_EQ(Edit<TqvInplaceCheckEdit>(plain), editor);
  EXPECT_FALSE(editor->AllowGrayed());
  EXPECT_EQ(editor->Style()->ButtonStyle(), btsSimple);
  EXPECT_FALSE(editor->HasGlyph());
  EXPECT_EQ(editor->GlyphCount(), 6);
  EXPECT_EQ(editor->ShowNullFieldStyle(), nsUnchecked);
}

TEST_F(CheckRowTest, TheIdleCellShowsACentredBoxWithoutCaptionInTheRowsLook) {
  auto* row = AddYesNo("No");
  row->SetBorder3D(true);
  row->SetGlyph(Strip(12, 4).get());
  row->SetGlyphCount(2);
  row->SetShowNullFieldStyle(nsGrayedChecked);
  auto data = Idle(row);
  auto& check = static_cast<TqvCheckEditViewData&>(*data);
  EXPECT_EQ(check.Caption, "");
  EXPECT_EQ(check.Alignment, taCenter);
  EXPECT_EQ(check.ButtonStyle, bts3D);
  EXPECT_EQ(check.Glyph, row->Glyph());
  EXPECT_EQ(check.GlyphCount, 2);
  EXPECT_EQ(check.ShowNullFieldStyle, nsGrayedChecked);
}

// Showing the editor loads a state quietly; a toggle by the user reaches
// the row's events with the row as Sender, and the new text is posted.
TEST_F(CheckRowTest, AToggleFiresTheRowsEventsAndPostsTheText) {
  auto* row = AddYesNo("No");
  TToggleLog log;
  row->OnToggleClick = {&log, &TToggleLog::Toggled};
  row->OnChange = {&log, &TToggleLog::Changed};
  auto* editor = Edit<TqvInplaceCheckEdit>(row);
  ASSERT_NE(editor, nullptr);
  EXPECT_TRUE(log.Toggles.empty());
  EXPECT_EQ(log.Changes, 0);

  editor->Toggle();
  ASSERT_EQ(log.Toggles.size(), 1u);
  EXPECT_EQ(log.Toggles[0].Sender, row);
  EXPECT_EQ(log.Toggles[0].Text, "Yes");
  EXPECT_EQ(log.Toggles[0].State, cbsChecked);
  EXPECT_EQ(log.Changes, 1);
  Insp->PostEditor();
  EXPECT_EQ(row->Text(), "Yes");
}

// The row's own change handler may free it: the toggle is then not told.
TEST_F(CheckRowTest, AChangeHandlerThatFreesTheRowSkipsItsToggleEvent) {
  auto* row = AddYesNo("No");
  TToggleLog log;
  row->OnToggleClick = {&log, &TToggleLog::Toggled};
  row->OnChange = [row](TObject*) { row->Free(); };
  auto* editor = Edit<TqvInplaceCheckEdit>(row);
  ASSERT_NE(editor, nullptr);
  editor->Toggle();
  EXPECT_TRUE(log.Toggles.empty());
  EXPECT_EQ(Insp->Count(), 0);
}

struct CheckHeightCase {
  const char* What;
  int StripWidth;
  int StripHeight;
  int GlyphCount;
  int Height;  // -1: the system box's height and two pixels
};

class CheckHeightTest : public CheckRowTest, public ::testing::WithParamInterface<CheckHeightCase> {};

TEST_P(CheckHeightTest, TheBoxSizesTheLine) {
  auto* row = Add<TqvInspectorTextCheckRow>("Done");
  if (GetParam().StripWidth) row->SetGlyph(Strip(GetParam().StripWidth, GetParam().StripHeight).get());
  row->SetGlyphCount(GetParam().GlyphCount);
  const int expected = GetParam().Height < 0 ? SystemCheckBoxSize().cy + 2 : GetParam().Height;
  EXPECT_EQ(row->CalcRowHeight(Insp->Canvas()), expected) << GetParam().What;
}

INSTANTIATE_TEST_SUITE_P(Glyphs, CheckHeightTest,
                         ::testing::Values(CheckHeightCase{"no glyph", 0, 0, 6, -1},
                                           CheckHeightCase{"a tall strip", 90, 30, 3, 30},
                                           CheckHeightCase{"a small strip", 12, 4, 3, 4},
                                           CheckHeightCase{"no images in the strip", 90, 30, 0, -1}));

TEST_F(CheckRowTest, OnlyTheCaptionAsksForAHint) {
  auto* row = AddYesNo("Yes, as long as anyone could ever wish a value to be");
  row->SetCaption("A caption as long as anyone could ever wish a caption to be");
  std::string text;
  EXPECT_FALSE(row->NeedsHint(true, Rect(0, 0, 10, 16), text));
  EXPECT_TRUE(row->NeedsHint(false, Rect(0, 0, 10, 16), text));
  EXPECT_EQ(text, row->Caption());
}

}  // namespace

namespace {

// A refused toggle is abandoned with Escape, as the refusal's text says.
TEST_F(CheckRowTest, EscapeAbandonsARefusedToggle) {
  auto* row = AddYesNo("Yes");
  row->OnValidate = [](TObject*, std::string&, bool& Accept) { Accept = false; };
  std::vector<std::string> errors;
  Application->OnException = [&](TObject*, const Exception& E) { errors.push_back(E.Message()); };
  auto* editor = Edit<TqvInplaceCheckEdit>(row);
  ASSERT_NE(editor, nullptr);
  Application->ProcessMessages();
  Headless->PressKey(VK_SPACE);
  Application->ProcessMessages();
  ASSERT_EQ(editor->State(), cbsUnchecked);
  Headless->PressKey(VK_ESCAPE);
  Application->ProcessMessages();
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(editor->State(), cbsChecked);
  EXPECT_FALSE(editor->Modified());
  EXPECT_EQ(row->Text(), "Yes");
}

}  // namespace
