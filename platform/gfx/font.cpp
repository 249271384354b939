/*
 * TFont keeps its attributes as fields, builds a LOGFONT from them on demand and creates its
 * handle lazily in Handle. Setters that change that description go through PropertyChanged, which
 * drops the handle so the next Handle call makes a new one, then notifies. Colour and pixel
 * density are not part of the description, so changing them keeps the handle. Size is not a field:
 * it is derived from Height and FPixelsPerInch.
 */
#include "platform/gfx/font.h"

#include "platform/core/numbers.h"
#include "platform/core/properties.h"
#include "platform/gfx/dc.h"

namespace {

const TEnumInfo kPitchInfo{"fpDefault", "fpVariable", "fpFixed"};
const TEnumInfo kStyleInfo{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

void FontProperties(TMetaClass& cls) {
  TPropertyBuilder<TFont> b(cls);
  b.Integer("Charset", &TFont::Charset, &TFont::SetCharset, DEFAULT_CHARSET);
  b.Integer("Color", &TFont::Color, &TFont::SetColor, clWindowText, &ColorIdentMap());
  b.Integer("Height", &TFont::Height, &TFont::SetHeight, std::nullopt);
  b.String("Name", &TFont::Name, &TFont::SetName);
  b.Enum("Pitch", &TFont::Pitch, &TFont::SetPitch, kPitchInfo, fpDefault);
  // Size is derived from Height, so only Height is written out.
  b.Integer("Size", &TFont::Size, &TFont::SetSize, std::nullopt).SetStoredRule([](const TObject*) { return false; });
  b.Set("Style", &TFont::Style, &TFont::SetStyle, kStyleInfo, 0);
}

}  // namespace

IMPLEMENT_OBJECT(TFont, TGraphicsObject, &FontProperties);

TFont::~TFont() { ReleaseHandle(); }

void TFont::Assign(TPersistent* Source) {
  if (auto* font = dynamic_cast<TFont*>(Source)) {
    // Taken before copying so the handle is released only if the copy changes the description.
    const LOGFONT before = Description();
    FName = font->FName;
    FHeight = font->FHeight;
    FColor = font->FColor;
    FCharset = font->FCharset;
    FStyle = font->FStyle;
    FPitch = font->FPitch;
    FOrientation = font->FOrientation;
    // The height is in pixels, so a copy keeps the source's pixel density.
    FPixelsPerInch = font->FPixelsPerInch;
    // A copy of the same face keeps its handle: painters assign one font
    // to each item they draw.
    if (!(Description() == before)) ReleaseHandle();
    Changed();
    return;
  }
  TGraphicsObject::Assign(Source);
}

void TFont::SetName(const std::string& Value) {
  // An empty name is ignored, so the font always keeps a face name.
  if (FName == Value || Value.empty()) return;
  FName = Value;
  PropertyChanged();
}

void TFont::SetHeight(int Value) {
  if (FHeight == Value) return;
  FHeight = Value;
  PropertyChanged();
}

// A negative height is a character height in pixels: FHeight -16 at 96 pixels per inch gives
// -MulDiv(-16, 72, 96) = 12 points, and SetSize(12) gives back -16.
int TFont::Size() const { return -MulDiv(FHeight, 72, FPixelsPerInch); }

void TFont::SetSize(int Value) { SetHeight(-MulDiv(Value, FPixelsPerInch, 72)); }

void TFont::SetColor(TColor Value) {
  if (FColor == Value) return;
  FColor = Value;
  // Colour is not in the description, so the handle is kept and only Changed runs.
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (FCharset == Value) return;
  FCharset = Value;
  PropertyChanged();
}

void TFont::SetStyle(TFontStyles Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  PropertyChanged();
}

void TFont::SetPitch(TFontPitch Value) {
  if (FPitch == Value) return;
  FPitch = Value;
  PropertyChanged();
}

void TFont::SetOrientation(int Value) {
  if (FOrientation == Value) return;
  FOrientation = Value;
  PropertyChanged();
}

void TFont::SetPixelsPerInch(int Value) {
  // Rejecting zero and negatives keeps the divisor of Size positive; Height and the handle stay as
  // they are.
  if (FPixelsPerInch == Value || Value <= 0) return;
  FPixelsPerInch = Value;
}

LOGFONT TFont::Description() const {
  LOGFONT log;
  log.lfHeight = FHeight;
  log.lfEscapement = log.lfOrientation = FOrientation;
  log.lfWeight = FStyle.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  log.lfItalic = FStyle.Contains(fsItalic);
  log.lfUnderline = FStyle.Contains(fsUnderline);
  log.lfStrikeOut = FStyle.Contains(fsStrikeOut);
  log.lfCharSet = FCharset;
  log.lfPitchAndFamily = FPitch == fpFixed ? FIXED_PITCH : FPitch == fpVariable ? VARIABLE_PITCH : DEFAULT_PITCH;
  log.lfFaceName = FName;
  return log;
}

HFONT TFont::Handle() const {
  // Created on first use and reused until ReleaseHandle drops it.
  if (!FHandle) FHandle = CreateFontIndirect(Description());
  return FHandle;
}

void TFont::SetHandle(HFONT Value) {
  LOGFONT log;
  if (!GetObject(Value, log)) return;
  // A description with no face name keeps the current name.
  FName = log.lfFaceName.empty() ? FName : log.lfFaceName;
  FHeight = log.lfHeight;
  FOrientation = log.lfEscapement;
  FCharset = log.lfCharSet;
  FStyle = {};
  // Any weight from FW_SEMIBOLD up counts as bold; Description writes back FW_BOLD, so a weight of
  // 600 reads back as 700.
  if (log.lfWeight >= FW_SEMIBOLD) FStyle += fsBold;
  if (log.lfItalic) FStyle += fsItalic;
  if (log.lfUnderline) FStyle += fsUnderline;
  if (log.lfStrikeOut) FStyle += fsStrikeOut;
  FPitch = (log.lfPitchAndFamily & 3) == FIXED_PITCH ? fpFixed
           : (log.lfPitchAndFamily & 3) == VARIABLE_PITCH ? fpVariable : fpDefault;
  // Releases the font's current handle; Value is read, not adopted.
  PropertyChanged();
}

void TFont::ReleaseHandle() {
  if (FHandle) DeleteObject(FHandle);
  FHandle = nullptr;
}

void TFont::PropertyChanged() {
  ReleaseHandle();
  Changed();
}
