#pragma once
// The list of seven months the calendar drops from its header while the
// month's name is held. The calendar keeps the mouse and passes its moves
// here; above or below the list, the months scroll, faster the farther the
// pointer is.
// Unit qvGrDate.

#include <string>

#include "editors/dates/date_math.h"
#include "platform/controls/custom_control.h"

// The long month name and the year, as the header and the list show them.
std::string MonthCaption(TDateTime Month);

class TqvMonthListBox : public TCustomControl {
  DECLARE_CLASS(TqvMonthListBox, TCustomControl)
public:
  explicit TqvMonthListBox(TComponent* AOwner);

  static constexpr int RowCount = 7;

  // The window the list stands over; it owns the list's window.
  void SetOwnerWindow(HWND Window) { FOwnerWindow = Window; }
  TDateTime TopMonth() const { return FTopMonth; }
  void SetTopMonth(TDateTime Value);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int Value) { FItemHeight = Value; }
  int SelectedRow() const { return FSelectedRow; }
  // The first day of the selected row's month, or the empty date.
  TDateTime SelectedDate() const;
  // A pointer move, in the list's client coordinates.
  void TrackPointer(int X, int Y);
  // The scroll timer's interval, 0 when the list stands still.
  unsigned ScrollInterval() const;

  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void Paint() override;
  void WMEraseBkgnd(TMessage& Message) override { Message.Result = 1; }

private:
  // -4..-1 scrolls to earlier months, 1..4 to later ones, 0 stands still.
  void SetScrollSpeed(int Speed);
  void Select(int Row);

  HWND FOwnerWindow = nullptr;
  TDateTime FTopMonth = NullDate;
  int FItemHeight = 0;
  int FSelectedRow = -1;
  int FScrollSpeed = 0;
};
