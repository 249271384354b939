#pragma once
// TSplitter: the bar between an aligned control and the rest of its parent.
// Dragging it resizes that neighbour, never below MinSize and never so far
// that the rest of the parent gets less than MinSize. While dragging, a line
// or a pattern shows where it will go (rsLine, rsPattern), the neighbour
// follows at once (rsUpdate), or nothing shows (rsNone).

#include "platform/controls/graphic_control.h"

enum TResizeStyle { rsNone, rsLine, rsUpdate, rsPattern };
using TCanResizeEvent = TEvent<void(TObject* Sender, int& NewSize, bool& Accept)>;

extern const TEnumInfo ResizeStyleInfo;

class TSplitter : public TGraphicControl {
  DECLARE_CLASS(TSplitter, TGraphicControl)
public:
  explicit TSplitter(TComponent* AOwner);

  bool Beveled() const { return FBeveled; }
  void SetBeveled(bool Value);
  int MinSize() const { return FMinSize; }
  void SetMinSize(int Value);
  TResizeStyle ResizeStyle() const { return FResizeStyle; }
  void SetResizeStyle(TResizeStyle Value) { FResizeStyle = Value; }
  // The control the splitter resizes, found next to it on its aligned side.
  TControl* FindNeighbour() const;

  TCanResizeEvent OnCanResize;
  TNotifyEvent OnMoved;

protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  // The cursor follows the axis the splitter works on.
  void RequestAlign() override;
  virtual bool CanResize(int& NewSize);
  virtual void StopSizing();

private:
  bool Vertical() const { return Align() == alLeft || Align() == alRight; }
  int NeighbourSize() const;
  int MaxSize() const;
  // The neighbour's size with the pointer at X, Y, held within the limits.
  int SizeAt(int X, int Y) const;
  void ApplySize(int Size);
  // Where the splitter would stand, in the parent's client coordinates.
  TRect BarRectFor(int Size) const;
  void ToggleFeedback();

  bool FBeveled = false;
  int FMinSize = 30;
  TResizeStyle FResizeStyle = rsPattern;
  TControl* FNeighbour = nullptr;
  TPoint FDownPos;
  int FDownSize = 0;
  int FNewSize = 0;
  bool FFeedbackShown = false;
};
