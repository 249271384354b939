// Unit qvBar.
#include "bars/windows/caption_buttons.h"

#include "platform/gfx/draw_edge.h"
#include "platform/gfx/frame_control.h"
#include "platform/win/message_codes.h"
#include "platform/win/metrics.h"

namespace {
// The close button stands this far from the other two.
constexpr int CloseGap = 2;

// A single press record shared by every window. Index -1 means no press, and Window keeps one
// window's press from showing in another.
struct TPress {
  const void* Window = nullptr;
  int Index = -1;
  bool Over = false;
};
TPress Press;

// Close and any kind not listed map to the close glyph.
unsigned GlyphOf(TqvCaptionButtonKind Kind) {
  switch (Kind) {
    case TqvCaptionButtonKind::Minimize: return DFCS_CAPTIONMIN;
    case TqvCaptionButtonKind::Restore: return DFCS_CAPTIONRESTORE;
    default: return DFCS_CAPTIONCLOSE;
  }
}
}  // namespace

TSize CaptionButtonSize() {
  // The size is the system menu-button metric less 2 pixels across and 4 down.
  return TSize{GetSystemMetrics(SM_CXMENUSIZE) - 2, GetSystemMetrics(SM_CYMENUSIZE) - 4};
}

TSize CaptionButtonsBlock(bool MDI, bool Vertical) {
  TSize one = CaptionButtonSize();
  if (!MDI) return one;
  // An MDI block holds three buttons plus the close gap. For example, 16×14 buttons laid out
  // horizontally give {50, 14}.
  return Vertical ? TSize{one.cx, 3 * one.cy + CloseGap} : TSize{3 * one.cx + CloseGap, one.cy};
}

std::vector<TqvCaptionButton> PlaceCaptionButtons(const TRect& Block, bool MDI, bool Vertical) {
  TSize one = CaptionButtonSize();
  auto at = [&](TqvCaptionButtonKind Kind, int Along) {
    TqvCaptionButton button;
    button.Kind = Kind;
    button.Rect = Vertical ? Bounds(Block.Left, Block.Top + Along, one.cx, one.cy)
                           : Bounds(Block.Left + Along, Block.Top, one.cx, one.cy);
    return button;
  };
  // Without MDI there is only a close button, at the start of the block.
  if (!MDI) return {at(TqvCaptionButtonKind::Close, 0)};
  int step = Vertical ? one.cy : one.cx;
  // The offsets are 0, step and 2·step plus the gap. With step 16 they are 0, 16 and 34, filling
  // the 50-pixel block.
  return {at(TqvCaptionButtonKind::Minimize, 0), at(TqvCaptionButtonKind::Restore, step),
          at(TqvCaptionButtonKind::Close, 2 * step + CloseGap)};
}

UINT CaptionButtonCommand(TqvCaptionButtonKind Kind) {
  switch (Kind) {
    case TqvCaptionButtonKind::Minimize: return SC_MINIMIZE;
    case TqvCaptionButtonKind::Restore: return SC_RESTORE;
    default: return SC_CLOSE;
  }
}

void DrawCaptionButton(HDC DC, const TqvCaptionButton& Button, bool Pushed, const TqvCaptionButtonLook& Look) {
  unsigned state = GlyphOf(Button.Kind) | (Button.Enabled ? 0u : unsigned(DFCS_INACTIVE)) |
                   (Pushed ? unsigned(DFCS_PUSHED) : 0u);
  if (!Look.Flat) {
    DrawFrameControl(DC, Button.Rect, DFC_CAPTION, state);
    return;
  }
  TRect frame = Button.Rect;
  TRect face = frame;
  InflateRect(face, -1, -1);
  // A flat button draws its glyph 1 pixel inside. The border is framed in the background brush in
  // flat style; otherwise it is an edge, sunken when pushed and raised when not.
  DrawFrameControl(DC, face, DFC_CAPTION, state | DFCS_FLAT);
  if (Look.FlatStyle)
    FrameRect(DC, frame, Look.Background);
  else
    DrawEdge(DC, frame, Pushed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
}

bool CaptionButtonPressed() { return Press.Index >= 0; }

// Only one press is kept; setting a new one replaces any earlier one.
void SetCaptionButtonPress(const void* Window, int Index, bool Over) { Press = TPress{Window, Index, Over}; }

void ClearCaptionButtonPress() { Press = TPress{}; }

int PushedCaptionButton(const void* Window) {
  // Answers -1 when there is no press, when it belongs to another window, or when the pointer is
  // off the button.
  return Press.Window == Window && Press.Over ? Press.Index : -1;
}
