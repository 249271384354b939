/*
 * Gives a push button a glyph, drawn by a TButtonGlyph it owns, and a Kind that supplies a
 * standard caption, glyph, modal result and default or cancel role. SetKind draws the kind's glyph
 * into a temporary bitmap with DrawBitBtnKindGlyph and hands it to the glyph object, whose change
 * event repaints the button. Paint lets TButton draw the face, then has the glyph object lay out
 * glyph and caption in the space left, and finally adds the focus rectangle.
 */
#include "platform/controls/stdctrls/bit_btn.h"

#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/canvas.h"

const TEnumInfo BitBtnKindInfo{"bkCustom", "bkOK",   "bkCancel", "bkHelp",   "bkYes", "bkNo",
                               "bkClose",  "bkAbort", "bkRetry", "bkIgnore", "bkAll"};

IMPLEMENT_COMPONENT(TBitBtn, TButton, [](TMetaClass& cls) {
  TPropertyBuilder<TBitBtn> p(cls);
  // Kind first: the caption, glyph and modal result read after it win.
  p.Enum("Kind", &TBitBtn::Kind, &TBitBtn::SetKind, BitBtnKindInfo, bkCustom);
  // Glyph is stored only for bkCustom, because any other kind draws its glyph again when Kind is
  // read back.
  p.Object<TBitmap>("Glyph", &TBitBtn::Glyph).SetStoredRule([](const TObject* Button) {
    return static_cast<const TBitBtn*>(Button)->Kind() == bkCustom;
  });
  p.Enum("Layout", &TBitBtn::Layout, &TBitBtn::SetLayout, ButtonLayoutInfo, blGlyphLeft);
  p.Integer("Margin", &TBitBtn::Margin, &TBitBtn::SetMargin, -1);
  p.Integer("NumGlyphs", &TBitBtn::NumGlyphs, &TBitBtn::SetNumGlyphs, 1);
  p.Integer("Spacing", &TBitBtn::Spacing, &TBitBtn::SetSpacing, 4);
});

// The glyph object lives as long as the button. Its OnChange repaints the button, so SetGlyph and
// SetNumGlyphs need no Invalidate of their own.
TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(std::make_unique<TButtonGlyph>()) {
  FGlyph->OnChange = TNotifyEvent(this, &TBitBtn::GlyphChanged);
}

void TBitBtn::SetKind(TBitBtnKind Value) {
  if (FKind == Value) return;
  FKind = Value;
  // Switching back to bkCustom changes only the kind; the current glyph, caption and modal result
  // stay.
  if (Value == bkCustom) return;
  TBitmap glyph;
  DrawBitBtnKindGlyph(Value, &glyph);
  SetGlyph(&glyph);
  // A stored caption read before the kind stays.
  if (!ComponentState().Contains(csLoading) || Caption().empty()) SetCaption(BitBtnKindCaption(Value));
  // bkOK gives mrOk, while bkHelp and bkClose give mrNone.
  SetModalResult(BitBtnKindModalResult(Value));
  // These lines only set a role and never clear one.
  if (Value == bkOK || Value == bkYes) SetDefault(true);
  if (Value == bkCancel || Value == bkNo) SetCancel(true);
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TBitBtn::SetMargin(int Value) {
  if (FMargin == Value || Value < -1) return;
  FMargin = Value;
  Invalidate();
}

void TBitBtn::SetSpacing(int Value) {
  if (FSpacing == Value || Value < -1) return;
  FSpacing = Value;
  Invalidate();
}

void TBitBtn::GlyphChanged(TObject*) { Invalidate(); }

// bkClose closes the form the button is on.
void TBitBtn::Click() {
  // Closing the form may destroy this button, so the weak reference decides whether TButton::Click
  // may still run.
  TWeakRef watch(this);
  if (FKind == bkClose)
    if (TCustomForm* form = GetParentForm(this)) {
      form->Close();
      if (!watch.Alive()) return;
    }
  TButton::Click();
}

void TBitBtn::Paint() {
  TRect content = PaintFace();
  Canvas()->SetFont(Font());
  // Disabled wins over pushed, so a disabled button never draws its glyph in the down state.
  TButtonState state = !Enabled() ? bsDisabled : Pushed() ? bsDown : bsUp;
  // Glyph and caption are laid out two pixels inside the face's content rect, and the focus
  // rectangle sits four pixels inside the client rect.
  InflateRect(content, -2, -2);
  FGlyph->Draw(Canvas(), content, Caption(), FLayout, FMargin, FSpacing, state, WordWrap());
  if (!ShowsFocus()) return;
  TRect focus = ClientRect();
  InflateRect(focus, -4, -4);
  Canvas()->DrawFocusRect(focus);
}

std::string BitBtnKindCaption(TBitBtnKind Kind) {
  static const char* const Captions[] = {"",      "OK",     "Cancel", "&Help",   "&Yes", "&No",
                                         "&Close", "Abort", "&Retry", "&Ignore", "&All"};
  // Both tables are indexed by the enum value, so they follow TBitBtnKind's order. "&Help" makes H
  // the accelerator, while "OK" and "Cancel" have none.
  return Captions[Kind];
}

TModalResult BitBtnKindModalResult(TBitBtnKind Kind) {
  static const TModalResult Results[] = {mrNone, mrOk,    mrCancel, mrNone,   mrYes, mrNo,
                                         mrNone, mrAbort, mrRetry,  mrIgnore, mrAll};
  return Results[Kind];
}

namespace {
constexpr int GlyphSize = 18;
constexpr TColor GlyphBackground = clOlive;

// Draws with a three-pixel pen, then sets the width back to 1 so the drawing that follows is not
// thickened.
void ThickLine(TCanvas* Canvas, TColor Color, std::initializer_list<TPoint> Points) {
  Canvas->Pen()->SetColor(Color);
  Canvas->Pen()->SetWidth(3);
  Canvas->Polyline(std::vector<TPoint>(Points));
  Canvas->Pen()->SetWidth(1);
}

void DrawCross(TCanvas* Canvas, TColor Color) {
  ThickLine(Canvas, Color, {{4, 4}, {14, 14}});
  ThickLine(Canvas, Color, {{14, 4}, {4, 14}});
}

void DrawCheck(TCanvas* Canvas, int X, TColor Color) {
  ThickLine(Canvas, Color, {{X + 2, 9}, {X + 6, 13}, {X + 14, 4}});
}

void DrawLetter(TCanvas* Canvas, const char* Letter, TColor Color) {
  Canvas->Font()->SetColor(Color);
  Canvas->Font()->SetStyle({fsBold});
  Canvas->Brush()->SetStyle(bsClear);
  TSize size = Canvas->TextExtent(Letter);
  // Centres the text in the 18-pixel square, so a letter 8 by 13 pixels starts at (5, 2).
  Canvas->TextOut((GlyphSize - size.cx) / 2, (GlyphSize - size.cy) / 2, Letter);
  Canvas->Brush()->SetStyle(bsSolid);
}
}  // namespace

// Fills the whole square with GlyphBackground first; none of the shapes below reaches the
// bottom-left corner, so that pixel keeps this colour.
void DrawBitBtnKindGlyph(TBitBtnKind Kind, TBitmap* Bitmap) {
  if (Kind == bkCustom) return;
  Bitmap->SetSize(GlyphSize, GlyphSize);
  TCanvas* canvas = Bitmap->Canvas();
  canvas->Brush()->SetColor(GlyphBackground);
  canvas->FillRect({0, 0, GlyphSize, GlyphSize});
  switch (Kind) {
    case bkOK:
    case bkYes: DrawCheck(canvas, 0, clGreen); break;
    case bkCancel: DrawCross(canvas, clMaroon); break;
    case bkNo:
      // bkNo is a red circle with a diagonal stroke, drawn with a hollow brush and a two-pixel
      // pen, and both are restored afterwards.
      canvas->Pen()->SetColor(clRed);
      canvas->Pen()->SetWidth(2);
      canvas->Brush()->SetStyle(bsClear);
      canvas->Ellipse(2, 2, 16, 16);
      canvas->MoveTo(5, 13);
      canvas->LineTo(13, 5);
      canvas->Brush()->SetStyle(bsSolid);
      canvas->Pen()->SetWidth(1);
      break;
    case bkHelp: DrawLetter(canvas, "?", clNavy); break;
    case bkClose:
      canvas->Brush()->SetColor(clTeal);
      canvas->Pen()->SetColor(clBlack);
      canvas->Rectangle(4, 2, 13, 17);
      canvas->Pen()->SetColor(clYellow);
      canvas->MoveTo(10, 9);
      canvas->LineTo(12, 9);
      break;
    case bkAbort:
      canvas->Brush()->SetColor(clRed);
      canvas->Pen()->SetColor(clMaroon);
      canvas->Ellipse(1, 1, 17, 17);
      DrawCross(canvas, clWhite);
      break;
    case bkRetry: DrawLetter(canvas, "R", clGreen); break;
    case bkIgnore: DrawLetter(canvas, "I", clNavy); break;
    case bkAll:
      // bkAll draws two checks, one two pixels to the left of where bkOK's check sits and one two
      // pixels to the right.
      DrawCheck(canvas, -2, clGreen);
      DrawCheck(canvas, 2, clGreen);
      break;
    default: break;
  }
}
