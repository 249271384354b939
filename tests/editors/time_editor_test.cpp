// The time editor: stepping at the day's limits by the caret's section,
// the digits it takes, a typed text that is no time refused, and the date
// of a loaded value given back with the time.

#include <gtest/gtest.h>

#include "container_fixture.h"
#include "editors/dates/time_editor.h"
#include "platform/core/numbers.h"
#include "platform/core/weak_ref.h"
#include "platform/win/virtual_keys.h"

namespace {

class TimeEditTest : public ContainerTest {
protected:
  TqvInplaceTimeEdit* Activate(const TVariant& Value) {
    auto* editor = static_cast<TqvInplaceTimeEdit*>(Container->GetEditor(TqvInplaceTimeEdit::StaticEditorClass()));
    Container->LoadEditor(editor, Value);
    editor->ShowEditorAt(Rect(20, 20, 160, 40));
    Process();
    return editor;
  }
  TqvInplaceTimeEdit* ActivateAt(int Hour, int Minute, int Second) {
    return Activate(TVariant::FromDate(EncodeTime(Hour, Minute, Second, 0)));
  }
  void Press(UINT Key) {
    Headless->PressKey(Key);
    Process();
  }
  void Type(const char* Text) {
    Headless->TypeText(Text);
    Process();
  }
};

}  // namespace

// Up and Down step the section under the caret and stop at the day's ends.
TEST_F(TimeEditTest, SteppingMovesTheCaretsSectionAndNeverPassesTheDaysEnds) {
  struct Case {
    const char* Name;
    int Hour, Minute, Second;
    int Caret;
    UINT Key;
    const char* Text;
    int Selected;  // the section's last digit; a refused step leaves the caret
  } cases[] = {
      {"last second reached", 23, 59, 58, 7, VK_UP, "23:59:59", 7},
      {"past the last second", 23, 59, 59, 6, VK_UP, "23:59:59", 6},
      {"before midnight", 0, 0, 0, 7, VK_DOWN, "00:00:00", 7},
      {"back to midnight", 0, 0, 1, 7, VK_DOWN, "00:00:00", 7},
      {"minute carries into the hour", 10, 59, 0, 4, VK_UP, "11:00:00", 4},
      {"minute past the day", 23, 59, 30, 3, VK_UP, "23:59:30", 3},
      {"hour past the day", 23, 30, 0, 0, VK_UP, "23:30:00", 0},
      {"hour before the day", 0, 30, 0, 1, VK_DOWN, "00:30:00", 1},
      {"a separator steps its left section", 10, 0, 0, 2, VK_UP, "11:00:00", 1},
  };
  for (const Case& c : cases) {
    TqvInplaceTimeEdit* editor = ActivateAt(c.Hour, c.Minute, c.Second);
    editor->SetSel(c.Caret, c.Caret + 1);
    Press(c.Key);
    EXPECT_EQ(editor->Text(), c.Text) << c.Name;
    int start = 0, stop = 0;
    editor->GetSel(start, stop);
    EXPECT_EQ(start, c.Selected) << c.Name;
  }
}

// Typed digits that would make an hour past 23 (either hour digit typed
// first) or a minute or second past 59 are refused.
TEST_F(TimeEditTest, DigitsThatWouldMakeNoTimeAreRefused) {
  struct Case {
    int Hour;
    int Caret;
    const char* Typed;
    const char* Text;
  } cases[] = {
      {19, 0, "3", "19:15:00"}, {19, 0, "2", "19:15:00"}, {19, 0, "1", "19:15:00"}, {13, 0, "23", "23:15:00"},
      {13, 0, "24", "23:15:00"}, {19, 3, "6", "19:15:00"}, {19, 6, "63", "19:15:30"},
      {1, 0, "235959", "23:59:59"},
  };
  for (const Case& c : cases) {
    TqvInplaceTimeEdit* editor = ActivateAt(c.Hour, 15, 0);
    editor->SetSel(c.Caret, c.Caret + 1);
    Type(c.Typed);
    EXPECT_EQ(editor->Text(), c.Text) << c.Typed << " at " << c.Caret << " over " << c.Hour;
  }
}

TEST_F(TimeEditTest, ATextThatIsNoTimeIsRefusedAndNeverBecomesMidnight) {
  TqvInplaceTimeEdit* editor = ActivateAt(19, 15, 0);
  editor->SetEditText("29:15:00");
  editor->SetModified(true);
  EXPECT_THROW(Container->PostEditor(editor), EqvEditInvalidInput);
  EXPECT_EQ(editor->Text(), "29:15:00");
  EXPECT_DOUBLE_EQ(editor->Time(), EncodeTime(19, 15, 0, 0)) << "the time stays the last good one";

  editor->SetEditText("21:15:00");
  editor->SetModified(true);
  EXPECT_EQ(VarToStr(Container->PostEditor(editor)), VarToStr(TVariant(double(EncodeTime(21, 15, 0, 0)))));
}

// The kept date with the time; before 1899-12-30 the time counts back from
// midnight, as such dates hold it.
TEST_F(TimeEditTest, TheLoadedDateComesBackWithTheTime) {
  struct Case {
    const char* Name;
    TDateTime Date;
  } cases[] = {{"2004-05-06", EncodeDate(2004, 5, 6)}, {"1850-06-01", EncodeDate(1850, 6, 1)}};
  for (const Case& c : cases) {
    TDateTime loaded = c.Date < 0 ? c.Date - EncodeTime(14, 30, 0, 0) : c.Date + EncodeTime(14, 30, 0, 0);
    TqvInplaceTimeEdit* editor = Activate(TVariant::FromDate(loaded));
    EXPECT_EQ(editor->Text(), "14:30:00") << c.Name;
    EXPECT_NEAR(Container->PostEditor(editor).AsFloat(), loaded, 1e-9) << c.Name << ", not edited";
    editor->SetSel(0, 1);
    Press(VK_UP);
    TDateTime edited = c.Date < 0 ? c.Date - EncodeTime(15, 30, 0, 0) : c.Date + EncodeTime(15, 30, 0, 0);
    EXPECT_NEAR(Container->PostEditor(editor).AsFloat(), edited, 1e-9) << c.Name << ", edited";
  }
  TqvInplaceTimeEdit* editor = Activate(Null());
  TVariant value = Container->PostEditor(editor);
  EXPECT_EQ(value.VarType(), varCurrency);
  EXPECT_EQ(value.AsCurrency().Scaled, 0);
}

// The text shows whole seconds; the loaded value keeps its milliseconds
// until the time is edited.
TEST_F(TimeEditTest, ALoadedValueKeepsItsMillisecondsUntilEdited) {
  const TDateTime loaded = EncodeDate(2004, 5, 6) + EncodeTime(14, 30, 15, 750);
  TqvInplaceTimeEdit* editor = Activate(TVariant::FromDate(loaded));
  EXPECT_EQ(editor->Text(), "14:30:15");
  EXPECT_FALSE(editor->GetModified());
  const char* const format = "yyyy-mm-dd hh:nn:ss.zzz";
  EXPECT_EQ(FormatDateTime(format, Container->PostEditor(editor).AsFloat()), "2004-05-06 14:30:15.750");
  editor->SetSel(0, 1);
  Press(VK_UP);
  EXPECT_EQ(FormatDateTime(format, Container->PostEditor(editor).AsFloat()), "2004-05-06 15:30:15.000");
}

TEST_F(TimeEditTest, TheFormatSetsTheMaskAndTheText) {
  TqvInplaceTimeEdit* editor = ActivateAt(9, 5, 7);
  editor->SetTimeEditFormat(tfHourMin);
  EXPECT_EQ(editor->EditMask(), "00:00;1;0");
  EXPECT_EQ(editor->Text(), "09:05");
  editor->SetTimeEditFormat(tfHour);
  EXPECT_EQ(editor->Text(), "09");
  editor->SetSel(1, 2);
  Press(VK_UP);
  EXPECT_EQ(editor->Text(), "10");
}

// Loading a value changes the text, whose OnChange may free the editor:
// the load ends there.
TEST_F(TimeEditTest, ALoadWhoseChangeFreesTheEditorEndsThere) {
  auto* editor = static_cast<TqvInplaceTimeEdit*>(Container->GetEditor(TqvInplaceTimeEdit::StaticEditorClass()));
  TWeakRef watched(editor);
  TFreeOnChange freeing;
  freeing.Attach(editor);
  Container->LoadEditor(editor, TVariant::FromDate(EncodeTime(9, 5, 0, 0)));
  EXPECT_FALSE(watched);
  EXPECT_FALSE(Container->EditorLoading());
}
