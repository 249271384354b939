// Editing a node's text in place: the editor control, and the chart's
// opening, sizing and closing of it.
// Unit qvorgchr.
#include "orgchart/text_editor.h"

#include <algorithm>

#include "orgchart/chart.h"
#include "orgchart/chart_helpers.h"
#include "platform/controls/screen.h"
#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/scoped_value.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/font.h"
#include "platform/gfx/text.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"

namespace {

// Two spare lines and two letters of margin keep the editor ahead of what
// is being typed: a key is measured before its character reaches the text.
constexpr const char* MeasuringTail = "WW\r\n\r\nWW";

bool IsArrow(WORD Key) { return Key == VK_LEFT || Key == VK_UP || Key == VK_RIGHT || Key == VK_DOWN; }

}  // namespace

// --- the editor ----------------------------------------------------------------------

IMPLEMENT_ABSTRACT(TqvOcInplaceEdit, TCustomEdit, nullptr);

TqvOcInplaceEdit::TqvOcInplaceEdit(TqvCustomOrgChart* AOwner) : TCustomEdit(AOwner), FChart(AOwner) {
  SetVisible(false);
  SetTabStop(false);
  SetAutoSize(false);
  SetParentCtl3D(false);
  SetCtl3D(false);
  SetParent(AOwner);
}

void TqvOcInplaceEdit::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  TqvOcEditMode mode = FChart->EditMode();
  Params.Style |= ES_MULTILINE;
  if (mode.Contains(emCenter)) Params.Style |= ES_CENTER;
  if (mode.Contains(emRight)) Params.Style |= ES_RIGHT;
  if (mode.Contains(emWrap)) Params.Style &= ~DWORD(ES_AUTOHSCROLL);
  if (mode.Contains(emUpper)) Params.Style |= ES_UPPERCASE;
  if (mode.Contains(emLower)) Params.Style |= ES_LOWERCASE;
}

// Alt+Enter, F2 and Esc close the editor (Esc keeping the node's text);
// Alt with an arrow moves the chart's selection, and the editor with it.
void TqvOcInplaceEdit::KeyDown(WORD& Key, TShiftState Shift) {
  bool alt = Shift.Contains(ssAlt);
  if (alt && IsArrow(Key)) {
    FChart->KeyDown(Key, {});
    Key = 0;
    return;
  }
  if (Key == VK_ESCAPE) SetModified(false);
  if ((alt && Key == VK_RETURN) || Key == VK_ESCAPE || Key == VK_F2) {
    Key = 0;
    FChart->HideEditor(true);
    return;
  }
  inherited::KeyDown(Key, Shift);
}

void TqvOcInplaceEdit::KeyUp(WORD& Key, TShiftState Shift) { FChart->KeyUp(Key, Shift); }

// The chart sees every character first and may change or swallow it.
void TqvOcInplaceEdit::KeyPress(char32_t& Key) {
  FChart->KeyPress(Key);
  if (Key == 0) return;
  inherited::KeyPress(Key);
  FChart->FitEditor();
}

void TqvOcInplaceEdit::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE)
    WMGetDlgCode(Message);
  else
    inherited::Dispatch(Message);
}

// Tab, Enter and Esc are the editor's, not the form's.
void TqvOcInplaceEdit::WMGetDlgCode(TMessage& Message) {
  inherited::Dispatch(Message);
  Message.Result |= DLGC_WANTTAB | DLGC_WANTALLKEYS;
}

// Leaving the editor accepts its text.
void TqvOcInplaceEdit::WMKillFocus(TMessage& Message) {
  inherited::WMKillFocus(Message);
  FChart->HideEditor(true);
}

// --- the chart's side ----------------------------------------------------------------

TqvOcInplaceEdit* TqvCustomOrgChart::CreateInplaceEdit() { return new TqvOcInplaceEdit(this); }

bool TqvCustomOrgChart::EditorOpen() const { return FEditor && FEditor->Visible(); }

void TqvCustomOrgChart::ShowEditor() {
  if (!FOptions.Contains(ocEdit) || EditorOpen() || IsZoomed() || !FSelected) return;
  bool allow = true;
  // The handler may delete the node or free the chart.
  TWeakRef self(this);
  OnEditing(this, FSelected, allow);
  if (!self || !allow || !FSelected) return;
  FSelected->MakeVisible();
  if (!FEditor) {
    FEditor = CreateInplaceEdit();
    // The frame is known, and the client size can be set, once the window exists.
    FEditor->HandleNeeded();
  }
  PlaceEditor(FSelected);
  LoadEditor(FSelected);
  FitEditor();
  FEditor->Show();
  FEditor->SetFocus();
}

// Over the content area less the image, the frame outside it.
void TqvCustomOrgChart::PlaceEditor(TqvOcNode* Node) {
  TRect rect = GetTextRect(Node);
  GetImagePos(Node, rect);
  FEditor->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
  FEditor->SetClientSize(rect.Width(), rect.Height());
}

// The node's colour, font and text; the size limits measured in that font.
void TqvCustomOrgChart::LoadEditor(TqvOcNode* Node) {
  FEditor->SetColor(Node->EffectiveColor());
  FEditor->SetFont(Font());
  Node->SetFont(FEditor->Font());
  Canvas()->SetFont(FEditor->Font());
  FEditor->FMinWidth = Canvas()->TextWidth("W");
  FEditor->FMinHeight = Canvas()->TextHeight("W");
  FEditor->FMaxWidth = std::max(Screen->Width() / 2, FEditor->FMinWidth);
  FEditor->FMaxHeight = std::max(Screen->Height() / 2, FEditor->FMinHeight);
  FEditor->SetText(Node->GetText());
  FEditor->SetSelStart(0);
  FEditor->SetModified(false);
}

TSize TqvCustomOrgChart::EditorTextSize() {
  Canvas()->SetFont(FEditor->Font());
  TRect rect = FEditor->ClientRect();
  DrawNodeText(QvOcDrawingDC(Canvas()), FEditor->Text() + MeasuringTail, DT_CALCRECT, rect);
  return {rect.Width(), rect.Height()};
}

// A wrapping editor keeps its width; halves of odd changes go right and down.
void TqvCustomOrgChart::FitEditor() {
  TSize text = EditorTextSize();
  int width = std::min(FEditor->FMaxWidth, std::max(text.cx, FEditor->FMinWidth));
  int height = std::min(FEditor->FMaxHeight, std::max(text.cy, FEditor->FMinHeight));
  int dW = FEditMode.Contains(emWrap) ? 0 : width - FEditor->ClientWidth();
  int dH = height - FEditor->ClientHeight();
  if (dW == 0 && dH == 0) return;
  FEditor->SetBounds(FEditor->Left() - dW / 2, FEditor->Top() - dH / 2, FEditor->Width() + dW,
                     FEditor->Height() + dH);
}

// Writing the text relays the chart out, which asks to close the editor
// again; that request waits for the write. A refused write (an exception)
// leaves the editor open with its text.
void TqvCustomOrgChart::HideEditor(bool Accept) {
  if (!EditorOpen() || FWritingEdit) return;
  bool hadFocus = FEditor->Focused();
  if (Accept && FEditor->Modified()) WriteEditedText();
  FEditor->Hide();
  if (hadFocus && !ComponentState().Contains(csDestroying)) SetFocus();
}

void TqvCustomOrgChart::WriteEditedText() {
  TScopedValue<bool> writing(FWritingEdit, true);
  std::string text = FEditor->Text();
  // The handler may delete the node, which moves the selection.
  TWeakRef node(FSelected);
  OnEdited(this, FSelected, text);
  if (node) node->SetText(text);
}
