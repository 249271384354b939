// The text editor's cells painted and measured without a window, with the
// margins, alignment, char case and password masking of the live window.
// Unit qvEditor.

#include "editors/text/text_editor.h"
#include "editors/framework/drawing.h"
#include "platform/core/text.h"
#include "platform/gfx/font.h"

namespace {

std::string CellText(const TqvTextEditViewData& ViewData) {
  // A null value paints as empty text.
  return ViewData.Value.IsNull() ? std::string() : VarToStr(ViewData.Value);
}

std::string Repeated(const std::string& Char, std::size_t Count) {
  std::string out;
  out.reserve(Char.size() * Count);
  for (std::size_t i = 0; i < Count; ++i) out += Char;
  return out;
}

// LineMode 0 to 3 picks top, centre, bottom or word break; any larger value falls back to top.
unsigned LineModeFlags(uint8_t LineMode) {
  static const unsigned modes[] = {ctTop, ctVCenter, ctBottom, ctWordBreak};
  return LineMode < 4 ? modes[LineMode] : ctTop;
}

}  // namespace

std::unique_ptr<TqvEditViewData> TqvInplaceTextEditClass::CreateViewData() const {
  return std::make_unique<TqvTextEditViewData>();
}

TRect TqvInplaceTextEditClass::TextRect(const TRect& R, const TqvTextEditViewData& ViewData) {
  return TextRect(R, ViewData.SelectionBar, ViewData.TextOffsets, ViewData.Alignment);
}

TRect TqvInplaceTextEditClass::TextRect(TRect R, bool SelectionBar, const TRect& Offsets, TAlignment Alignment) {
  // For example, R (0,0,100,20) with a selection bar, Offsets (2,1,3,0) and left alignment gives
  // Left 8, then (9,1,99,19) after the inset, then (11,2,96,19).
  if (SelectionBar) R.Left += SelectionBarWidth;
  InflateRect(R, -1, -1);
  R.Left += Offsets.Left;
  R.Top += Offsets.Top;
  R.Right -= Offsets.Right;
  if (Alignment == taRightJustify) --R.Right;
  return R;
}

unsigned TqvInplaceTextEditClass::TextFlags(const TqvTextEditViewData& ViewData) {
  unsigned flags = ViewData.Alignment == taRightJustify ? ctRight : ViewData.Alignment == taCenter ? ctCenter : ctLeft;
  flags |= LineModeFlags(ViewData.LineMode);
  if (ViewData.IsTransparent) flags |= ctTransparent;
  if (ViewData.KeepBkMode) flags |= ctKeepBkMode;
  if (ViewData.EndEllipsis) flags |= ctEndEllipsis;
  return flags;
}

bool TqvInplaceTextEditClass::PaintContent(HDC DC, const TRect& R, bool FromWindow, TqvEditViewData& ViewData) const {
  // A text-window editor painting from its window leaves the drawing to that window; false tells
  // the caller nothing was painted.
  if (FromWindow && ViewData.HasTextWindow) return false;
  auto& v = static_cast<TqvTextEditViewData&>(ViewData);
  std::string text = CellText(v);
  // ValueLength is taken from the unmasked text, and only when the caller left it at 0.
  if (v.ValueLength == 0) v.ValueLength = int(Utf8Length(text));
  text = ApplyCharCase(text, v.CharCase);
  // Masking repeats the password character once per UTF-8 character, so the shown length matches
  // the text; empty text stays empty.
  if (!v.PasswordChar.empty() && !text.empty()) text = Repeated(v.PasswordChar, Utf8Length(text));
  // The shown text is written back into Value, so the caller sees what was painted.
  v.Value = TVariant(text);
  TRect textRect = TextRect(R, v);
  unsigned flags = TextFlags(v);
  if (!v.MeasureOnly) {
    DrawCellText(DC, text, v.ValueLength, R, textRect, flags, v.Brush, v.Font, v.BkColor, v.TextColor);
    return true;
  }
  v.LineCount = 0;
  v.LineHeight = 0;
  int height = DrawCellText(DC, text, v.ValueLength, R, textRect, flags | ctMeasure, v.Brush, v.Font, v.BkColor,
                            v.TextColor, &v.LineHeight);
  // The measured height less the top offset and the 2 pixels of the inset. For example, 30 with a
  // top offset of 2 gives 26, and 13-pixel lines then give 2 lines.
  v.TextHeight = height != 0 ? height - v.TextOffsets.Top - 2 : 0;
  // A zero line height leaves LineCount at 0 rather than dividing by it.
  if (v.LineHeight != 0) v.LineCount = v.TextHeight / v.LineHeight;
  return true;
}

std::unique_ptr<TqvEditViewData> TqvInplaceTextEdit::BuildViewData() {
  std::unique_ptr<TqvEditViewData> data = TqvInplaceEdit::BuildViewData();
  auto& v = static_cast<TqvTextEditViewData&>(*data);
  v.CharCase = FCharCase;
  // Cleared first, then filled with the UTF-8 form of a nonzero password character; 0 means no
  // masking.
  v.PasswordChar.clear();
  if (FPasswordChar) Utf8Append(v.PasswordChar, FPasswordChar);
  v.SelectionBar = FSelectionBar;
  return data;
}
