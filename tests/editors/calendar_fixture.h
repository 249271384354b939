#pragma once
// A month grid dropped under an editor of the container fixture, with the
// clock at Wednesday 14 February 2024 and the default locale, its weeks
// starting on Sunday.

#include <optional>

#include "container_fixture.h"
#include "editors/dates/calendar.h"
#include "platform/core/format_settings.h"
#include "platform/services/scoped_services.h"
#include "platform/win/focus.h"
#include "platform/win/window.h"

inline TDateTime Day(int Year, int Month, int DayOfMonth) { return EncodeDate(Year, Month, DayOfMonth); }

// Counts the calendar's date-chosen events and keeps the date chosen.
struct TChosenLog : TObject {
  int Count = 0;
  TDateTime Chosen = 0;
  void DateChosen(TObject* Sender) {
    ++Count;
    Chosen = static_cast<TCustomqvCalendar*>(Sender)->GetSelStart();
  }
};

class CalendarTest : public ContainerTest {
protected:
  static constexpr TDateTime Today = 45336;  // 2024-02-14, a Wednesday

  void SetUp() override {
    ContainerTest::SetUp();
    FClock.emplace([](TServices& Record) { Record.Clock = [] { return Today + 0.5; }; });
    FLocale.emplace(TFormatSettings::Default());
    Locale().FirstDayOfWeek = 0;
    Edit = Activate("14/2/2024");
    Calendar = new TqvGridDatePopup(Form);
    Calendar->SetEditor(Edit);
    Calendar->OnDateChosen = {&Log, &TChosenLog::DateChosen};
  }
  void TearDown() override {
    FLocale.reset();
    FClock.reset();
    ContainerTest::TearDown();
  }

  // Shows the calendar under the editor with Selected chosen, as the date
  // editor drops it, and gives it the focus.
  void Open(TDateTime Selected = Today) {
    Calendar->HandleNeeded();
    Calendar->SetShownDate(Selected);
    Calendar->StartSelection(Selected);
    TPoint at = Edit->ClientToScreen({0, Edit->Height()});
    Calendar->SetBounds(at.X, at.Y, Calendar->Width(), Calendar->Height());
    Calendar->ShowPopup();
    ::SetFocus(Calendar->Handle());
    Process();
  }
  bool IsOpen() { return IsWindowVisible(Calendar->Handle()); }

  static TPoint Centre(const TRect& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }
  TPoint CellCentre(int Row, int Column) { return Centre(Calendar->CellRect(Row, Column)); }
  void MoveTo(TPoint Client) {
    Headless->MoveMouse(Calendar->ClientToScreen(Client));
    Process();
  }
  void Press(TPoint Client) {
    MoveTo(Client);
    Headless->ButtonDown();
    Process();
  }
  void Release() {
    Headless->ButtonUp();
    Process();
  }
  void Click(TPoint Client) {
    Press(Client);
    Release();
  }
  void Wait(DWORD Milliseconds) {
    Headless->AdvanceClock(Milliseconds);
    Process();
  }
  TFormatSettings& Locale() { return FormatSettings(); }

  TRecordingEdit* Edit = nullptr;
  TqvGridDatePopup* Calendar = nullptr;
  TChosenLog Log;

private:
  std::optional<TScopedServices> FClock;
  std::optional<TFormatSettingsGuard> FLocale;
};
