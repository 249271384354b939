#pragma once
// The calendar the date editor drops down. TCustomqvCalendar keeps a shown
// month and a date selection driven by the mouse; TqvGridDatePopup shows
// one month as 6 weeks x 7 days under a header with the month's name and
// two arrows that step months (repeating while held), an optional row with
// "Today" and "Clear", the locale's first weekday and names, and keys to
// move the selection. Pressing the month's name opens a list of months.
// Today is the clock service's date.
// Unit qvGrDate.


#include "editors/framework/popup_control.h"
#include "editors/dates/date_math.h"

class TqvMonthListBox;

// The string-table numbers of the calendar's button captions.
constexpr int SqvCalendarToday = 38903;
constexpr int SqvCalendarClear = 38904;

class TCustomqvCalendar : public TqvInplacePopupControl {
  DECLARE_CLASS(TCustomqvCalendar, TqvInplacePopupControl)
public:
  explicit TCustomqvCalendar(TComponent* AOwner);

  // The flat look picks the selected day's colours and closes the gap
  // under the header.
  bool FlatLook() const { return FFlatLook; }
  void SetFlatLook(bool Value);
  TDateTime ShownDate() const { return FShownDate; }
  virtual void SetShownDate(TDateTime Value);

  virtual TDateTime GetFirstDate() { return FShownDate; }
  virtual TDateTime GetLastDate() { return GetShownMonthEnd(); }
  virtual TDateTime GetShownMonthEnd() = 0;
  // The selection's ends in order; an empty end counts as the anchor.
  virtual TDateTime GetSelStart();
  virtual TDateTime GetSelFinish();
  virtual void StartSelection(TDateTime Value);
  virtual void SetSelectionEnd(TDateTime Value);

  TNotifyEvent OnDateChosen;

protected:
  virtual void EnsureSelectionVisible() = 0;
  // The day under a client point, or the empty date.
  virtual TDateTime DateAtPoint(TPoint P) = 0;
  virtual void DateChosen();

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }

  TDateTime SelectionAnchor() const { return FAnchor; }
  void SetAnchor(TDateTime Value) { FAnchor = Value; }
  TDateTime SelectionEnd() const { return FSelEnd; }
  bool InClient(int X, int Y) const;

private:
  TDateTime FPressSelStart = NullDate;
  bool FFlatLook = true;
  TDateTime FShownDate;
  TDateTime FAnchor;
  TDateTime FSelEnd;
};

class TqvGridDatePopup : public TCustomqvCalendar {
  DECLARE_CLASS(TqvGridDatePopup, TCustomqvCalendar)
public:
  explicit TqvGridDatePopup(TComponent* AOwner);
  ~TqvGridDatePopup() override;

  bool ShowToday() const { return FShowToday; }
  void SetShowToday(bool Value);
  bool ShowClear() const { return FShowClear; }
  void SetShowClear(bool Value);
  // Open while the month's name is held; null otherwise.
  TqvMonthListBox* MonthList() const { return FMonthList.get(); }

  TDateTime GetFirstDate() override;
  TDateTime GetLastDate() override { return GetFirstDate() + 41; }
  TDateTime GetShownMonthEnd() override;
  void SetShownDate(TDateTime Value) override;
  void SetSelectionEnd(TDateTime Value) override;
  void ClosePopup(bool Accept) override;
  void Dispatch(TMessage& Message) override;

  // The column (0..6) a date stands in under the locale's first weekday.
  int ColumnOfDate(TDateTime Value) const;
  TRect HeaderRect() const;
  TRect LeftArrowRect() const;
  TRect RightArrowRect() const;
  TRect MonthNameRect() const;
  // The 6 x 7 day cells, without the side margins.
  TRect DaysRect() const;
  TRect CellRect(int Row, int Column) const;
  TRect TodayButtonRect() const;
  TRect ClearButtonRect() const;

protected:
  void CreateParams(TCreateParams& Params) override;
  void EnsureSelectionVisible() override;
  TDateTime DateAtPoint(TPoint P) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void Paint() override;
  void CMFontChanged(TMessage& Message) override;

private:
  enum class TButton { None, Today, Clear };
  enum TArrowTimer : uintptr_t { NoArrow = 0, PreviousArrow = 1, NextArrow = 2 };

  void UpdateMetrics();
  void UpdateSize();
  bool ShowsButtons() const { return FShowToday || FShowClear; }
  int CalendarTop() const;
  int ButtonRowTop() const;
  TButton ButtonAt(int X, int Y) const;
  TRect ButtonRect(TButton Button) const;
  void PressButton(TButton Button);
  void TrackButton(int X, int Y);
  // True when the release was a pressed button's and ends there.
  bool ReleaseButton(int X, int Y);
  void StepMonth(int Delta);
  void StartArrow(TArrowTimer Arrow);
  void StopArrow();
  void ArrowTick(uintptr_t Arrow);
  void OpenMonthList();
  void CloseMonthList();
  void MoveKey(WORD Key, TShiftState Shift);

  void PaintHeader(HDC DC);
  void PaintDayNames(HDC DC);
  void PaintDays(HDC DC);
  void PaintButtonRow(HDC DC);

  int FColWidth = 0;
  int FSideMargin = 0;
  int FRowHeight = 0;
  int FHeaderHeight = 0;
  int FDayNameHeight = 0;
  int FTodayWidth = 0;
  int FClearWidth = 0;
  int FButtonGap = 0;
  int FButtonHeight = 0;
  int FButtonRowHeight = 0;
  TOwned<TqvMonthListBox> FMonthList;
  TArrowTimer FArrow = NoArrow;
  TButton FPressed = TButton::None;
  bool FPressedUnderMouse = false;
  bool FShowToday = true;
  bool FShowClear = false;
};
