#pragma once
// TBitBtn: a push button with a glyph beside its caption. A Kind other than
// bkCustom gives the button its standard caption, glyph and modal result
// (bkOK is also the default button, bkCancel the cancel one, bkClose closes
// the form).

#include <memory>

#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/button_glyph.h"

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };

extern const TEnumInfo BitBtnKindInfo;

class TBitBtn : public TButton {
  DECLARE_CLASS(TBitBtn, TButton)
public:
  explicit TBitBtn(TComponent* AOwner);

  TBitmap* Glyph() const { return FGlyph->Glyph(); }
  void SetGlyph(TBitmap* Value) { FGlyph->SetGlyph(Value); }
  TNumGlyphs NumGlyphs() const { return FGlyph->NumGlyphs(); }
  void SetNumGlyphs(TNumGlyphs Value) { FGlyph->SetNumGlyphs(Value); }
  TBitBtnKind Kind() const { return FKind; }
  void SetKind(TBitBtnKind Value);
  TButtonLayout Layout() const { return FLayout; }
  void SetLayout(TButtonLayout Value);
  // Pixels from the edge to the glyph; -1 centres glyph and caption.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  // Pixels between glyph and caption; -1 spreads them.
  int Spacing() const { return FSpacing; }
  void SetSpacing(int Value);

  void Click() override;

protected:
  void Paint() override;

private:
  void GlyphChanged(TObject* Sender);

  std::unique_ptr<TButtonGlyph> FGlyph;
  TBitBtnKind FKind = bkCustom;
  TButtonLayout FLayout = blGlyphLeft;
  int FMargin = -1;
  int FSpacing = 4;
};

// The standard caption, modal result and glyph of a kind.
std::string BitBtnKindCaption(TBitBtnKind Kind);
TModalResult BitBtnKindModalResult(TBitBtnKind Kind);
// Draws the kind's 18 x 18 glyph into Bitmap (its bottom-left pixel is the
// transparent colour); bkCustom leaves it empty.
void DrawBitBtnKindGlyph(TBitBtnKind Kind, TBitmap* Bitmap);
