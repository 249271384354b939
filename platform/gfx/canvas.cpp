/*
 * TCanvas owns a pen, a brush and a font and draws with them on a device context. Each drawing
 * call fires Changing, then RequiredState, then the DC call, then Changed. RequiredState asks the
 * virtual CreateHandle for a missing DC, throws when there is still none, and selects the objects.
 * The DC's objects that are first replaced are kept in FOldPen, FOldBrush and FOldFont, and
 * DeselectHandles puts them back when the handle is replaced, on Refresh and on destruction.
 */
#include "platform/gfx/canvas.h"

#include "platform/gfx/graphic.h"
#include "platform/gfx/text.h"

IMPLEMENT_ABSTRACT(TCanvas, TPersistent, nullptr);

TCanvas::TCanvas() : FPen(new TPen()), FBrush(new TBrush()), FFont(new TFont()) {}

TCanvas::~TCanvas() {
  // The handle is dropped first so that the DC gets its own objects back while the pen, brush and
  // font still exist; otherwise it would be left holding their handles after they are gone.
  SetHandle(nullptr);
  FPen.reset();
  FBrush.reset();
  FFont.reset();
}

HDC TCanvas::Handle() {
  RequiredState({csHandleValid});
  return FHandle;
}

void TCanvas::SetHandle(HDC Value) {
  // Setting the same DC again keeps the current selections and the saved originals.
  if (FHandle == Value) return;
  if (FHandle) DeselectHandles();
  FHandle = Value;
}

void TCanvas::RequiredState(TCanvasState State) {
  if (!FHandle) CreateHandle();
  if (!FHandle) throw EInvalidOperation("Canvas does not allow drawing");
  // Any one of the pen, brush or font states selects all three. A call needing only csHandleValid,
  // such as MoveTo, selects nothing.
  if (State.Contains(csPenValid) || State.Contains(csBrushValid) || State.Contains(csFontValid)) SelectObjects();
}

namespace {

// Selects Object into DC unless Slot, the DC's selection of its kind,
// holds it already: a canvas drawing call after call with the same pen,
// brush and font selects nothing again. Old keeps the first object
// replaced, to give back.
template <class TObject, class THandle>
void SelectUnlessSelected(TDeviceContext& DC, TObject* Slot, THandle Object, HGDIOBJ& Old) {
  TObject* object = ObjectOf(Object);
  if (!object || object == Slot) return;
  HGDIOBJ replaced = DC.Select(*object);
  // Only the first replacement is kept, so reselecting a new pen or brush on the same DC never
  // loses the DC's original.
  if (!Old) Old = replaced;
}

}  // namespace

void TCanvas::SelectObjects() {
  TDeviceContext* dc = ObjectOf(FHandle);
  if (!dc) return;
  const TDCState& state = dc->State();
  SelectUnlessSelected(*dc, state.Pen, FPen->Handle(), FOldPen);
  // TBrush::Handle may build a new brush here, for example after its system colour changed. The
  // pointer then differs from the DC's selection, and the new brush is selected.
  SelectUnlessSelected(*dc, state.Brush, FBrush->Handle(), FOldBrush);
  SelectUnlessSelected(*dc, state.Font, FFont->Handle(), FOldFont);
  SetROP2(FHandle, PenModeToRop2(FPen->Mode()));
  SetTextColor(FHandle, ColorToRGB(FFont->Color()));
  // The background colour comes from the brush, and a clear brush makes text and hatch gaps leave
  // the background unpainted.
  SetBkColor(FHandle, ColorToRGB(FBrush->Color()));
  SetBkMode(FHandle, FBrush->Style() == bsClear ? TRANSPARENT : OPAQUE);
}

void TCanvas::DeselectHandles() {
  if (FOldPen) SelectObject(FHandle, FOldPen);
  if (FOldBrush) SelectObject(FHandle, FOldBrush);
  if (FOldFont) SelectObject(FHandle, FOldFont);
  // Clearing them lets the next SelectObjects record the DC's objects afresh.
  FOldPen = FOldBrush = FOldFont = nullptr;
}

void TCanvas::Changing() {
  if (OnChanging) OnChanging(this);
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::Refresh() {
  // Puts the DC's original objects back; the next drawing call selects the canvas's objects again.
  if (FHandle) DeselectHandles();
}

TPoint TCanvas::PenPos() {
  RequiredState({csHandleValid});
  TPoint p;
  GetCurrentPositionEx(FHandle, &p);
  return p;
}

TRect TCanvas::ClipRect() {
  RequiredState({csHandleValid});
  TRect r;
  GetClipBox(FHandle, &r);
  return r;
}

TColor TCanvas::Pixels(int X, int Y) {
  RequiredState({csHandleValid});
  COLORREF c = GetPixel(FHandle, X, Y);
  // A failed read, CLR_INVALID, is reported as -1.
  return c == CLR_INVALID ? TColor(-1) : TColor(c);
}

void TCanvas::SetPixels(int X, int Y, TColor Value) {
  Changing();
  RequiredState({csHandleValid, csPenValid});
  SetPixel(FHandle, X, Y, ColorToRGB(Value));
  Changed();
}

void TCanvas::MoveTo(int X, int Y) {
  RequiredState({csHandleValid});
  MoveToEx(FHandle, X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::LineTo(FHandle, X, Y);
  Changed();
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Polyline(FHandle, Points.data(), int(Points.size()));
  Changed();
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Polygon(FHandle, Points.data(), int(Points.size()));
  Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Rectangle(FHandle, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::RoundRect(FHandle, X1, Y1, X2, Y2, X3, Y3);
  Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Ellipse(FHandle, X1, Y1, X2, Y2);
  Changed();
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Arc(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  Changed();
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4) {
  Changing();
  RequiredState({csHandleValid, csPenValid, csBrushValid});
  ::Pie(FHandle, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  Changed();
}

void TCanvas::FillRect(const TRect& R) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  ::FillRect(FHandle, R, FBrush->Handle());
  Changed();
}

void TCanvas::FrameRect(const TRect& R) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  ::FrameRect(FHandle, R, FBrush->Handle());
  Changed();
}

void TCanvas::DrawFocusRect(const TRect& R) {
  Changing();
  RequiredState({csHandleValid, csBrushValid});
  ::DrawFocusRect(FHandle, R);
  Changed();
}

void TCanvas::TextOut(int X, int Y, std::string_view Text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  ExtTextOut(FHandle, X, Y, 0, nullptr, Text);
  // Leaves the current position just after the text. For example, text 14 units wide drawn at X =
  // 10 moves it to 24.
  MoveToEx(FHandle, X + TextWidth(Text), Y, nullptr);
  Changed();
}

void TCanvas::TextRect(const TRect& R, int X, int Y, std::string_view Text) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  // The text is always clipped to R; R is also filled with the background unless the brush is
  // clear.
  unsigned options = ETO_CLIPPED | (FBrush->Style() != bsClear ? unsigned(ETO_OPAQUE) : 0u);
  ExtTextOut(FHandle, X, Y, options, &R, Text);
  Changed();
}

TSize TCanvas::TextExtent(std::string_view Text) {
  TSize size;
  // TextHandle makes sure the canvas's font is selected before the measurement.
  GetTextExtentPoint32(TextHandle(), Text, size);
  return size;
}

HDC TCanvas::TextHandle() {
  RequiredState({csHandleValid, csFontValid});
  return FHandle;
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic) {
  // A null or empty graphic returns before Changing, so no change events fire.
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  RequiredState({csHandleValid});
  // The graphic is drawn at its own size from X, Y; StretchDraw below fits it to a rectangle
  // instead.
  Graphic->Draw(this, Bounds(X, Y, Graphic->Width(), Graphic->Height()));
  Changed();
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic) {
  if (!Graphic || Graphic->Empty()) return;
  Changing();
  RequiredState({csHandleValid});
  Graphic->Draw(this, R);
  Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source) {
  Changing();
  RequiredState({csHandleValid, csFontValid, csBrushValid});
  // The source canvas also needs a DC before its FHandle is read. Differing Dest and Source sizes
  // stretch the copy, combined by FCopyMode.
  Canvas->RequiredState({csHandleValid, csBrushValid});
  StretchBlt(FHandle, Dest.Left, Dest.Top, Dest.Width(), Dest.Height(), Canvas->FHandle, Source.Left, Source.Top,
             Source.Width(), Source.Height(), FCopyMode);
  Changed();
}

void TCanvas::Lock() { ++FLockCount; }
void TCanvas::Unlock() { --FLockCount; }
bool TCanvas::TryLock() {
  // Succeeds only on an unlocked canvas and then holds one lock, which Unlock gives back.
  if (FLockCount > 0) return false;
  Lock();
  return true;
}
