/*
 * Implements the multi-line edit. TMemoStrings gives the memo's Lines a string list whose reads
 * and writes go to the window's text, and it fetches the memo's handle on each access rather than
 * keeping one. TCustomMemo turns its alignment, scroll bar and word-wrap settings into window
 * styles and recreates the window when one of them changes. It also filters Enter and Tab:
 * KeyPress drops Enter, and WM_GETDLGCODE is routed to WMGetDlgCode so WantTabs and WantReturns
 * decide which keys the dialog manager leaves to the memo.
 */
#include "platform/controls/memo.h"

#include "platform/controls/edit_styles.h"
#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/controls/text_edit/text_window_lines.h"
#include "platform/core/exceptions.h"
#include "platform/core/properties.h"
#include "platform/core/string_table.h"
#include "platform/core/strings.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/styles.h"

const TEnumInfo ScrollStyleInfo{"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};

namespace {
// The memo's lines, read from and written to its window.
class TMemoStrings : public TStrings {
public:
  // The handle is fetched through the lambda on every access, so the lines reach whichever window
  // the memo has after RecreateWnd; lines are joined with CR LF.
  explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo), FLines([Memo] { return Memo->Handle(); }, "\r\n") {}

  void Insert(int Index, const std::string& S) override { FLines.Insert(Index, S); }
  void Delete(int Index) override { FLines.Delete(Index); }
  // Clearing goes through the memo, which empties the whole text at once instead of deleting line
  // by line.
  void Clear() override { FMemo->Clear(); }

protected:
  std::string Get(int Index) const override { return FLines.Get(Index); }
  void Put(int Index, const std::string& S) override { FLines.Put(Index, S); }
  int GetCount() const override { return FLines.Count(); }
  std::string GetTextStr() const override { return FMemo->Text(); }
  void SetTextStr(const std::string& Value) override;
  void SetUpdateState(bool Updating) override;

private:
  LRESULT Send(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0) const {
    return SendMessage(FMemo->Handle(), Msg, WParam, LParam);
  }

  TCustomMemo* FMemo;
  TTextWindowLines FLines;
};

// Unchanged text is not set again; text the window refuses raises.
void TMemoStrings::SetTextStr(const std::string& Value) {
  // Breaks become CR LF, the breaks the multi-line window uses, before the comparison, so a text
  // that differs only in its break style counts as unchanged.
  std::string text = WithCrLfBreaks(Value);
  if (text == FMemo->Text()) return;
  // WM_SETTEXT answers zero when the window cannot take the text, for example when the text is too
  // large for the edit control.
  if (!Send(WM_SETTEXT, 0, PackRecord<WM_SETTEXT>(&text))) throw EInvalidOperation(LoadStr(SInvalidMemoSize));
  // Only a real change gets this far, so CM_TEXTCHANGED is sent once for each new text.
  FMemo->Perform(CM_TEXTCHANGED);
}

void TMemoStrings::SetUpdateState(bool Updating) {
  // Without a window there is no painting to stop or restart.
  if (!FMemo->HandleAllocated()) return;
  // WM_SETREDRAW with false stops painting during a batch of changes, and with true turns it back
  // on; Refresh then repaints what was skipped.
  Send(WM_SETREDRAW, !Updating);
  if (!Updating) FMemo->Refresh();
}

void PublishMemoProperties(TMetaClass& cls) {
  TPropertyBuilder<TCustomMemo> p(cls);
  // These defaults match the field initializers in memo.h and the constructor's
  // SetAutoSize(false), so a change to one must be made to the other as well.
  p.Enum("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment, AlignmentInfo, taLeftJustify);
  p.Object<TStrings>("Lines", &TCustomMemo::Lines);
  p.Enum("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars, ScrollStyleInfo, ssNone);
  p.Bool("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns, true);
  p.Bool("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs, false);
  p.Bool("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap, true);
  p.Bool("AutoSize", &TCustomMemo::AutoSize, &TCustomMemo::SetAutoSize, false);
}

}  // namespace

IMPLEMENT_ABSTRACT(TCustomMemo, TCustomEdit, nullptr);
IMPLEMENT_COMPONENT(TMemo, TCustomMemo, PublishMemoProperties);

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(new TMemoStrings(this)) {
  // Keeps the position and gives a new memo a default size of 185 by 89.
  SetBounds(Left(), Top(), 185, 89);
  SetAutoSize(false);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetLines(TStrings* Value) { FLines->Assign(Value); }

void TCustomMemo::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  // Alignment is a window style, so it only takes effect in a new window; the same holds for
  // ScrollBars and WordWrap below.
  RecreateWnd();
}

void TCustomMemo::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  RecreateWnd();
}

void TCustomMemo::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  RecreateWnd();
}

// Word wrap is the absence of horizontal scrolling.
void TCustomMemo::CreateParams(TCreateParams& Params) {
  TCustomEdit::CreateParams(Params);
  Params.Style |= ES_MULTILINE | AlignmentStyle(FAlignment) | ScrollBarsStyle(FScrollBars);
  // Without ES_AUTOHSCROLL the edit control breaks long lines at its right edge instead of
  // scrolling sideways.
  if (FWordWrap) Params.Style &= ~DWORD(ES_AUTOHSCROLL);
}

void TCustomMemo::KeyPress(char32_t& Key) {
  TCustomEdit::KeyPress(Key);
  // Setting Key to 0 drops the Enter, so no line break is inserted while WantReturns is off.
  if (Key == U'\r' && !FWantReturns) Key = 0;
}

void TCustomMemo::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) WMGetDlgCode(Message);
  else TCustomEdit::Dispatch(Message);
}

void TCustomMemo::WMGetDlgCode(TMessage& Message) {
  // The base answer comes first, and the two flags then add bits to it or remove bits from it.
  TCustomEdit::Dispatch(Message);
  if (FWantTabs) Message.Result |= DLGC_WANTTAB;
  else Message.Result &= ~LRESULT(DLGC_WANTTAB);
  // Without DLGC_WANTALLKEYS the dialog manager keeps Enter, so it can reach the form.
  if (!FWantReturns) Message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
}
