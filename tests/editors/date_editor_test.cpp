// The date editor: its value and text, the check of typed text with its
// handler and the fallback, the calendar it drops and the day picked, and
// the mask from the locale.

#include <gtest/gtest.h>

#include <optional>

#include "calendar_fixture.h"
#include "editors/dates/date_editor.h"
#include "editors/dates/date_text.h"
#include "platform/controls/control_messages.h"
#include "platform/win/virtual_keys.h"

namespace {

// A date validation handler that records what it was asked and may refuse
// or replace the date.
struct TDateHandler : TObject {
  // Counts invocations; tests reset it to zero and check it stays there when the handler must not
  // be asked.
  int Calls = 0;
  std::string Text;
  bool Refuse = false;
  std::optional<TDateTime> Replace;
  std::string Message;
  // Records the text it was given, then applies the replacement date, the message and the refusal
  // independently. A test can therefore replace, refuse, or do both at once.
  void Validate(TObject*, const std::string& AText, TDateTime& ADate, std::string& AMessage, bool& AError) {
    ++Calls;
    Text = AText;
    if (Replace) ADate = *Replace;
    if (!Message.empty()) AMessage = Message;
    if (Refuse) AError = true;
  }
};

}  // namespace

class DateEditTest : public CalendarTest {
protected:
  // The mask setting is applied before the load, so the loaded text is already written through the
  // mask when it is set. Processing afterwards lets the shown window settle.
  TqvInplaceDateEdit* Load(const TVariant& Value, bool Masked = false) {
    auto* editor = static_cast<TqvInplaceDateEdit*>(Container->GetEditor(TqvInplaceDateEdit::StaticEditorClass()));
    editor->SetUseEditMask(Masked);
    Container->LoadEditor(editor, Value);
    editor->ShowEditorAt(Rect(20, 20, 140, 40));
    Process();
    return editor;
  }
  // Sets the text directly and marks it modified, which is what CheckValue treats as typed input;
  // a plain load is not modified.
  static void Type(TqvInplaceDateEdit* Editor, const std::string& Text) {
    Editor->SetText(Text);
    Editor->SetModified(true);
  }
  // Drops the calendar as the button does and waits for it.
  TqvGridDatePopup* DropCalendar(TqvInplaceDateEdit* Editor) {
    // Processing after DropDown lets the popup open and take the focus before Calendar() is read.
    Editor->DropDown();
    Process();
    return Editor->Calendar();
  }
  // The cell's centre is converted to screen coordinates, because the headless click works in
  // screen space.
  void PickDay(TqvGridDatePopup* Popup, int Row, int Column) {
    TRect cell = Popup->CellRect(Row, Column);
    Headless->Click(Popup->ClientToScreen(Centre(cell)));
    Process();
  }
};

// A null value and an empty string both give empty text. A date gives the locale's short date, and
// a time of day is appended in 12-hour form. The mask pads to two digits, and a null value under
// the mask shows its blanks.
TEST_F(DateEditTest, TheValueShowsAsTheLocalesTextOrThroughTheMask) {
  struct {
    TVariant Value;
    bool Masked;
    const char* WantText;
  } cases[] = {
      {Null(), false, ""},
      {TVariant(std::string()), false, ""},
      {TVariant::FromDate(Day(2005, 5, 5)), false, "5/5/2005"},
      {TVariant::FromDate(Day(2005, 5, 5) + EncodeTime(14, 30, 0, 0)), false, "5/5/2005 2:30:00 PM"},
      {TVariant::FromDate(Day(2005, 5, 5)), true, "05/05/2005"},
      {Null(), true, "  /  /    "},
  };
  for (const auto& c : cases) {
    TqvInplaceDateEdit* editor = Load(c.Value, c.Masked);
    EXPECT_EQ(editor->Text(), c.WantText) << c.WantText;
    TVariant back;
    editor->FetchTextValue(back);
    // The value reads back as null exactly when the text holds nothing but spaces and slashes,
    // meaning it is empty or the unfilled mask.
    EXPECT_EQ(back.IsNull(), std::string(c.WantText).find_first_not_of(" /") == std::string::npos) << c.WantText;
    EXPECT_FALSE(editor->Modified()) << "a loaded value is no typing";
  }
}

// An invalid date falls back to Today under deToday and to NullDate under deNull. With validation
// on and no handler, it is refused instead. An empty text, or the blank mask, gives NullDate even
// then. "TODAY + 2" lands on 16 February because Today here is 14 February 2024.
TEST_F(DateEditTest, TypedTextIsCheckedIntoADateOrItsFallback) {
  const TDateTime former = Day(2001, 1, 1);
  struct {
    const char* Text;
    bool Masked;
    TDateOnError OnError;
    bool Validation;
    std::optional<TDateTime> Want;  // none: refused
  } cases[] = {
      {"TODAY + 2", false, deNull, false, Day(2024, 2, 16)},
      {"2/29/2024", false, deNull, false, Day(2024, 2, 29)},
      {"2/29/2024", false, deNull, true, Day(2024, 2, 29)},
      {"32/13/2001", false, deToday, false, Today},
      {"32/13/2001", false, deNull, false, NullDate},
      {"32/13/2001", false, deToday, true, std::nullopt},
      {"", false, deToday, true, NullDate},
      {"  /  /    ", true, deToday, true, NullDate},
      {"02/29/2024", true, deNull, false, Day(2024, 2, 29)},
  };
  for (const auto& c : cases) {
    TqvInplaceDateEdit* editor = Load(TVariant::FromDate(former), c.Masked);
    editor->SetDateOnError(c.OnError);
    editor->SetDateValidation(c.Validation);
    Type(editor, c.Text);
    int beeps = Headless->BeepCount();
    // A refused text throws "Invalid Date", beeps once, and leaves both the former date and the
    // typed text in place.
    if (!c.Want) {
      EXPECT_THROW(
          try { editor->CheckValue(); } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), "Invalid Date");
            throw;
          },
          Exception)
          << c.Text;
      EXPECT_EQ(editor->GetDate(), former) << c.Text;
      EXPECT_EQ(editor->Text(), c.Text) << "the text stays as typed";
      EXPECT_EQ(Headless->BeepCount(), beeps + 1) << c.Text;
      continue;
    }
    // An accepted text sets the date without beeping.
    editor->CheckValue();
    EXPECT_EQ(editor->GetDate(), *c.Want) << c.Text;
    EXPECT_EQ(Headless->BeepCount(), beeps) << c.Text;
  }
}

TEST_F(DateEditTest, TheHandlerMayReplaceTheDateOrRefuseWithItsOwnMessage) {
  TDateHandler handler;
  TqvInplaceDateEdit* editor = Load(TVariant::FromDate(Day(2001, 1, 1)));
  editor->OnDateValidateInput = {&handler, &TDateHandler::Validate};
  editor->SetDateValidation(true);
  // The handler overwrites the date the editor parsed, so "TOMORROW" ends as 3 March 2030.
  handler.Replace = Day(2030, 3, 3);
  Type(editor, "TOMORROW");
  editor->CheckValue();
  EXPECT_EQ(handler.Text, "TOMORROW");
  EXPECT_EQ(editor->GetDate(), Day(2030, 3, 3));
  // A refusal raises an exception carrying the handler's own message, and the date stays at the
  // replaced value.
  handler.Refuse = true;
  handler.Message = "Not on a holiday";
  Type(editor, "TODAY");
  try {
    editor->CheckValue();
    ADD_FAILURE() << "the handler refused";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message(), "Not on a holiday");
  }
  EXPECT_EQ(editor->GetDate(), Day(2030, 3, 3));
  // With validation off, a text that parses is accepted without the handler being called.
  editor->SetDateValidation(false);
  handler.Calls = 0;
  Type(editor, "TODAY");
  editor->CheckValue();
  EXPECT_EQ(handler.Calls, 0) << "a valid date without DateValidation asks nobody";
  EXPECT_EQ(editor->GetDate(), Today);
}

// While the container writes the value back, a text that would need the
// handler is cancelled, a valid date too, and the former date stays.
TEST_F(DateEditTest, WhileTheValueIsAppliedACheckThatNeedsTheHandlerCancelsTheEdit) {
  TDateHandler handler;
  for (const char* text : {"32/13/2001", "2/29/2024"}) {
    TqvInplaceDateEdit* editor = Load(TVariant::FromDate(Day(2001, 1, 1)));
    editor->OnDateValidateInput = {&handler, &TDateHandler::Validate};
    editor->SetDateValidation(true);
    Type(editor, text);
    // While the value is being applied, CheckValue must not throw. Both the invalid text and the
    // valid one leave the former date and an empty text, and the handler is never asked.
    editor->SetApplyingValue(true);
    EXPECT_NO_THROW(editor->CheckValue()) << text;
    editor->SetApplyingValue(false);
    EXPECT_EQ(editor->GetDate(), Day(2001, 1, 1)) << text;
    EXPECT_EQ(editor->Text(), "") << text;
  }
  EXPECT_EQ(handler.Calls, 0);
}

TEST_F(DateEditTest, APickedDayKeepsTheTypedTimeOfDayOnlyWithSaveTime) {
  for (bool saveTime : {true, false}) {
    TqvInplaceDateEdit* editor = Load(Null());
    // The typed text carries 14:30 in 24-hour form; only SaveTime decides whether that time
    // survives the pick.
    editor->SetSaveTime(saveTime);
    Type(editor, "5/5/2005 14:30");
    TqvGridDatePopup* calendar = DropCalendar(editor);
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(GetFocus(), calendar->Handle()) << "the calendar takes the focus";
    // The calendar opens on the month of the typed date, with the typed day selected.
    EXPECT_EQ(calendar->ShownDate(), Day(2005, 5, 1));
    EXPECT_EQ(calendar->GetSelStart(), Day(2005, 5, 5));
    PickDay(calendar, 2, 1);  // Monday 9 May 2005
    EXPECT_FALSE(IsWindowVisible(calendar->Handle()));
    // The time of day is carried over only with SaveTime; otherwise the picked date is midnight.
    TDateTime want = Day(2005, 5, 9) + (saveTime ? EncodeTime(14, 30, 0, 0) : 0);
    EXPECT_DOUBLE_EQ(editor->GetDate(), want) << saveTime;
    EXPECT_TRUE(editor->Modified());
    EXPECT_EQ(GetFocus(), editor->Handle()) << "the focus comes back to the editor";
  }
}

// The one editor serves every row: a text that is no date opens the
// calendar on today, and a picked day takes no time from an earlier row.
TEST_F(DateEditTest, AnEarlierRowsDateAndTimeNeverReachTheNextDropDown) {
  // A date with a time is loaded first, and the calendar is dropped and closed with it, so the
  // editor has held both before the next rows.
  TqvInplaceDateEdit* editor = Load(TVariant::FromDate(Day(2005, 5, 5) + EncodeTime(14, 30, 0, 0)));
  TqvGridDatePopup* calendar = DropCalendar(editor);
  calendar->ClosePopup(false);
  Process();
  for (const char* typed : {"", "no date"}) {
    editor = Load(Null());
    Type(editor, typed);
    calendar = DropCalendar(editor);
    // Neither an empty text nor a text that is no date can give a day, so the calendar selects
    // Today.
    EXPECT_EQ(calendar->GetSelStart(), Today);
    PickDay(calendar, 2, 3);  // Wednesday 14 February 2024
    // The picked cell is Today itself, and the result equals it exactly, with no 14:30 left from
    // the first row.
    EXPECT_DOUBLE_EQ(editor->GetDate(), Today) << "no time of day";
  }
}

TEST_F(DateEditTest, ClearInTheCalendarEmptiesTheDateAndTodayPicksTheClocksDay) {
  TqvInplaceDateEdit* editor = Load(TVariant::FromDate(Day(2005, 5, 5)));
  TqvGridDatePopup* calendar = DropCalendar(editor);
  // Clear is offered with the default buttons; clicking it empties both the date and the text.
  EXPECT_TRUE(calendar->ShowClear());
  Headless->Click(calendar->ClientToScreen(Centre(calendar->ClearButtonRect())));
  Process();
  EXPECT_EQ(editor->GetDate(), NullDate);
  EXPECT_EQ(editor->Text(), "");
  // With only the Today button configured, Clear is hidden, and the Today button picks the clock's
  // day.
  editor->SetDateButtons({btnToday});
  calendar = DropCalendar(editor);
  EXPECT_FALSE(calendar->ShowClear());
  Headless->Click(calendar->ClientToScreen(Centre(calendar->TodayButtonRect())));
  Process();
  EXPECT_EQ(editor->GetDate(), Today);
}

TEST_F(DateEditTest, ALocaleChangeRebuildsTheMaskAndTheText) {
  TqvInplaceDateEdit* editor = Load(TVariant::FromDate(Day(2005, 6, 5)), true);
  // The mask follows the short date format: digits become 9s and the separators stay literal.
  EXPECT_EQ(editor->EditMask(), "!99/99/9999;1; ");
  EXPECT_EQ(editor->Text(), "06/05/2005");
  // Changing the short date format alone has no effect until CM_WININICHANGE is sent.
  Locale().ShortDateFormat = "yyyy-MM-dd";
  editor->Perform(CM_WININICHANGE, 0, 0);
  EXPECT_EQ(editor->EditMask(), "!9999-99-99;1; ");
  // The date is kept, and only its text is rebuilt through the new mask.
  EXPECT_EQ(editor->Text(), "2005-06-05");
  EXPECT_EQ(editor->GetDate(), Day(2005, 6, 5));
  // Dropping the mask empties it, while the text stays in the new short date format.
  editor->SetUseEditMask(false);
  EXPECT_EQ(editor->EditMask(), "");
  EXPECT_EQ(editor->Text(), "2005-06-05") << "the locale's short date, unmasked";
}
