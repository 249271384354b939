/*
 * Draws a group box as a filled client area with an etched frame whose top edge runs through the
 * middle of the caption line, and paints the caption over that edge on a patch of background.
 * Child controls are laid out in a client rectangle that starts below the caption line and sits
 * inside the frame. A caption change repaints the box and realigns the children, and the caption's
 * accelerator moves the focus into the group.
 */
#include "platform/controls/stdctrls/group_box.h"

#include "platform/controls/shortcuts.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/properties.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/text.h"

IMPLEMENT_ABSTRACT(TCustomGroupBox, TCustomControl, nullptr);
IMPLEMENT_COMPONENT(TGroupBox, TCustomGroupBox, [](TMetaClass& cls) {
  cls.Publish({"Align", "Anchors", "Caption", "Color", "Constraints", "Ctl3D", "DragCursor",
               "DragMode", "Enabled", "Font", "ParentColor", "ParentCtl3D", "ParentFont",
               "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
               "OnClick", "OnDblClick", "OnDragDrop", "OnDragOver", "OnEndDrag", "OnEnter",
               "OnExit", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnStartDrag"});
});

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks,
                   csReplicatable});
  SetBounds(0, 0, 185, 105);
}

// Children start below the caption and inside the frame.
void TCustomGroupBox::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  // The top moves down by a whole caption line, then every side comes 2 pixels in. For example,
  // with a 16-pixel line the rectangle 0,0,185,105 becomes 2,18,183,103.
  Rect.Top += FontLineHeight(Font());
  InflateRect(Rect, -2, -2);
}

void TCustomGroupBox::Paint() {
  TRect client = ClientRect();
  Canvas()->Brush()->SetColor(Color());
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->FillRect(client);
  int lineHeight = FontLineHeight(Font());
  TRect frame = client;
  // The frame starts half a line down, so the etched top edge passes through the vertical middle
  // of the caption.
  frame.Top += lineHeight / 2;
  DrawEdge(Canvas()->Handle(), frame, EDGE_ETCHED, BF_RECT);
  std::string caption = Caption();
  if (caption.empty()) return;
  Canvas()->SetFont(Font());
  TRect text = MeasureText(Font(), caption, {0, 0, client.Width(), lineHeight}, DT_SINGLELINE);
  // The caption begins 8 pixels in from the left edge of the frame.
  OffsetRect(text, 8, 0);
  // The fill is one pixel wider on each side and uses the brush still set to Color(), which erases
  // the etched line behind the text.
  Canvas()->FillRect({text.Left - 1, text.Top, text.Right + 1, text.Bottom});
  DrawCanvasText(Canvas(), caption, text, DT_SINGLELINE, !Enabled());
}

void TCustomGroupBox::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case CM_TEXTCHANGED: CMTextChanged(Message); return;
    default: TCustomControl::Dispatch(Message);
  }
}

void TCustomGroupBox::CMDialogChar(TMessage& Message) {
  if (IsAccel(WORD(Message.WParam), Caption()) && CanFocus()) {
    // Starting from no current control, SelectNext moves the focus into the group. Result 1 marks
    // the character as used.
    SelectNext(nullptr, true, true);
    Message.Result = 1;
    return;
  }
  // Any other character, or a box that cannot take the focus, goes to the base handling.
  TCustomControl::CMDialogChar(Message);
}

void TCustomGroupBox::CMTextChanged(TMessage&) {
  Invalidate();
  // Invalidate redraws the new caption, and Realign lays the children out again inside the
  // rectangle that AdjustClientRect gives.
  Realign();
}
