#pragma once
// TScrollBar: a scroll bar standing alone as a control. Its window is all
// bar: the window system's own bar of the WS_HSCROLL or WS_VSCROLL style
// fills it, so it draws and tracks as every other bar does. The arrows, the
// page keys, Home and End move it when it has the focus.

#include "platform/controls/win_control.h"

enum TScrollBarKind { sbHorizontal, sbVertical };
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop, scBottom, scEndScroll };
using TScrollEvent = TEvent<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

extern const TEnumInfo ScrollBarKindInfo;

class TScrollBar : public TWinControl {
  DECLARE_CLASS(TScrollBar, TWinControl)
public:
  explicit TScrollBar(TComponent* AOwner);

  TScrollBarKind Kind() const { return FKind; }
  void SetKind(TScrollBarKind Value);
  int Min() const { return FMin; }
  void SetMin(int Value) { SetParams(FPosition, Value, FMax); }
  int Max() const { return FMax; }
  void SetMax(int Value) { SetParams(FPosition, FMin, Value); }
  int Position() const { return FPosition; }
  void SetPosition(int Value) { SetParams(Value, FMin, FMax); }
  int PageSize() const { return FPageSize; }
  void SetPageSize(int Value);
  int SmallChange() const { return FSmallChange; }
  void SetSmallChange(int Value) { FSmallChange = Value; }
  int LargeChange() const { return FLargeChange; }
  void SetLargeChange(int Value) { FLargeChange = Value; }
  // Position held within Min and Max - PageSize + 1; fires OnChange when
  // the position moved.
  void SetParams(int APosition, int AMin, int AMax);

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnChange;
  TScrollEvent OnScroll;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  virtual void Change();
  virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);
  void KeyDown(WORD& Key, TShiftState Shift) override;
  virtual void WMScroll(TMessage& Message);
  virtual void WMGetDlgCode(TMessage& Message);

private:
  int MaxPosition() const;
  void UpdateBar();
  // A user's move: OnScroll may change the target before it is taken.
  void ScrollBy(TScrollCode Code, int Target);
  // The move a scroll code of the bar asks for; the keys ask through it too.
  void ScrollByCode(int Code);

  TScrollBarKind FKind = sbHorizontal;
  int FMin = 0;
  int FMax = 100;
  int FPosition = 0;
  int FPageSize = 0;
  int FSmallChange = 1;
  int FLargeChange = 1;
};
