#pragma once
// TCanvas: drawing with a pen, a brush and a font on a device context. The
// canvas selects its objects into the DC before each operation, so changing
// Pen, Brush or Font takes effect on the next call. A canvas given a foreign
// DC through SetHandle draws on it and gives the DC's own objects back when
// the handle is replaced.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/events.h"
#include "platform/core/persistent.h"
#include "platform/gfx/brush.h"
#include "platform/gfx/dc.h"
#include "platform/gfx/font.h"
#include "platform/gfx/pen.h"

class TGraphic;

using TCopyMode = DWORD;
enum TCanvasStates { csHandleValid, csFontValid, csPenValid, csBrushValid };
using TCanvasState = TSet<TCanvasStates>;

class TCanvas : public TPersistent {
  DECLARE_CLASS(TCanvas, TPersistent)
public:
  TCanvas();
  ~TCanvas() override;

  // The device context; a canvas without one asks CreateHandle for it.
  HDC Handle();
  void SetHandle(HDC Value);
  bool HandleAllocated() const { return FHandle != nullptr; }

  TPen* Pen() const { return FPen.get(); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  TBrush* Brush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  TCopyMode CopyMode() const { return FCopyMode; }
  void SetCopyMode(TCopyMode Value) { FCopyMode = Value; }
  TPoint PenPos();
  void SetPenPos(TPoint Value) { MoveTo(Value.X, Value.Y); }
  // The bounding box of what may be painted, in logical units.
  TRect ClipRect();
  TColor Pixels(int X, int Y);
  void SetPixels(int X, int Y, TColor Value);

  // Lines and shapes.
  void MoveTo(int X, int Y);
  void LineTo(int X, int Y);
  void Polyline(const std::vector<TPoint>& Points);
  void Polygon(const std::vector<TPoint>& Points);
  void Rectangle(int X1, int Y1, int X2, int Y2);
  void Rectangle(const TRect& R) { Rectangle(R.Left, R.Top, R.Right, R.Bottom); }
  void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
  void Ellipse(int X1, int Y1, int X2, int Y2);
  void Ellipse(const TRect& R) { Ellipse(R.Left, R.Top, R.Right, R.Bottom); }
  void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
  void FillRect(const TRect& R);
  void FrameRect(const TRect& R);
  void DrawFocusRect(const TRect& R);
  void Refresh();

  // Text in the font's colour; the brush decides whether the background is
  // painted (a clear brush leaves it).
  void TextOut(int X, int Y, std::string_view Text);
  void TextRect(const TRect& R, int X, int Y, std::string_view Text);
  TSize TextExtent(std::string_view Text);
  // The DC with the font and its colour selected, for text drawn through
  // the DC's own functions.
  HDC TextHandle();
  int TextWidth(std::string_view Text) { return TextExtent(Text).cx; }
  int TextHeight(std::string_view Text) { return TextExtent(Text).cy; }

  // Pictures and blits.
  void Draw(int X, int Y, TGraphic* Graphic);
  void StretchDraw(const TRect& R, TGraphic* Graphic);
  void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);

  // Lock counting for code that marks a canvas busy while it draws.
  void Lock();
  void Unlock();
  bool TryLock();
  int LockCount() const { return FLockCount; }

  TNotifyEvent OnChange;
  TNotifyEvent OnChanging;

protected:
  // Called when drawing needs a DC and there is none.
  virtual void CreateHandle() {}
  // Ensures the DC exists and has the canvas's objects selected.
  void RequiredState(TCanvasState State);
  virtual void Changing();
  virtual void Changed();

private:
  void SelectObjects();
  void DeselectHandles();

  HDC FHandle = nullptr;
  TOwned<TPen> FPen;
  TOwned<TBrush> FBrush;
  TOwned<TFont> FFont;
  TCopyMode FCopyMode = SRCCOPY;
  HGDIOBJ FOldPen = nullptr;
  HGDIOBJ FOldBrush = nullptr;
  HGDIOBJ FOldFont = nullptr;
  int FLockCount = 0;
};
