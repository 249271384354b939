#include "platform/controls/memo.h"

#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/core/exceptions.h"
#include "platform/core/properties.h"
#include "platform/core/string_table.h"
#include "platform/core/strings.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/styles.h"

const TEnumInfo ScrollStyleInfo{"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};

namespace {
constexpr int SInvalidMemoSize = 65001;

// The memo's lines, read from and written to its window. A line is read
// whole, however long.
class TMemoStrings : public TStrings {
public:
  explicit TMemoStrings(TCustomMemo* Memo) : FMemo(Memo) {}

  void Insert(int Index, const std::string& S) override;
  void Delete(int Index) override;
  void Clear() override { FMemo->Clear(); }

protected:
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  int GetCount() const override;
  std::string GetTextStr() const override { return FMemo->Text(); }
  void SetTextStr(const std::string& Value) override;
  void SetUpdateState(bool Updating) override;

private:
  LRESULT Send(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0) const {
    return SendMessage(FMemo->Handle(), Msg, WParam, LParam);
  }
  void Replace(LRESULT Start, LRESULT End, const std::string& Text) const {
    Send(EM_SETSEL, WPARAM(Start), End);
    Send(EM_REPLACESEL, 0, PackRecord<EM_REPLACESEL>(&Text));
  }

  TCustomMemo* FMemo;
};

// An empty last line (after a final break) is no line of the list.
int TMemoStrings::GetCount() const {
  int count = int(Send(EM_GETLINECOUNT));
  if (Send(EM_LINELENGTH, WPARAM(Send(EM_LINEINDEX, WPARAM(count - 1)))) == 0) --count;
  return count;
}

std::string TMemoStrings::Get(int Index) const {
  std::string line;
  Send(EM_GETLINE, WPARAM(Index), PackRecord<EM_GETLINE>(&line));
  return line;
}

void TMemoStrings::Put(int Index, const std::string& S) {
  LRESULT start = Send(EM_LINEINDEX, WPARAM(Index));
  if (Index < 0 || start < 0) return;
  Replace(start, start + Send(EM_LINELENGTH, WPARAM(start)), S);
}

// Before an existing line, or after the last line when that is not empty.
void TMemoStrings::Insert(int Index, const std::string& S) {
  if (Index < 0) return;
  LRESULT start = Send(EM_LINEINDEX, WPARAM(Index));
  if (start >= 0) {
    Replace(start, start, S + "\r\n");
    return;
  }
  start = Send(EM_LINEINDEX, WPARAM(Index - 1));
  if (start < 0) return;
  LRESULT length = Send(EM_LINELENGTH, WPARAM(start));
  if (length == 0) return;
  Replace(start + length, start + length, "\r\n" + S);
}

void TMemoStrings::Delete(int Index) {
  LRESULT start = Send(EM_LINEINDEX, WPARAM(Index));
  if (Index < 0 || start < 0) return;
  LRESULT end = Send(EM_LINEINDEX, WPARAM(Index + 1));
  if (end < 0) end = start + Send(EM_LINELENGTH, WPARAM(start));
  Replace(start, end, "");
}

std::string WithCrLfBreaks(std::string_view Text) {
  std::string out;
  out.reserve(Text.size());
  for (std::size_t i = 0; i < Text.size(); ++i) {
    if (Text[i] != '\r' && Text[i] != '\n') {
      out += Text[i];
      continue;
    }
    if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
    out += "\r\n";
  }
  return out;
}

// Unchanged text is not set again; text the window refuses raises.
void TMemoStrings::SetTextStr(const std::string& Value) {
  std::string text = WithCrLfBreaks(Value);
  if (text == FMemo->Text()) return;
  if (!Send(WM_SETTEXT, 0, PackRecord<WM_SETTEXT>(&text))) throw EInvalidOperation(LoadStr(SInvalidMemoSize));
  FMemo->Perform(CM_TEXTCHANGED);
}

void TMemoStrings::SetUpdateState(bool Updating) {
  if (!FMemo->HandleAllocated()) return;
  Send(WM_SETREDRAW, !Updating);
  if (!Updating) FMemo->Refresh();
}

void PublishMemoProperties(TMetaClass& cls) {
  TPropertyBuilder<TCustomMemo> p(cls);
  p.Enum("Alignment", &TCustomMemo::Alignment, &TCustomMemo::SetAlignment, AlignmentInfo, taLeftJustify);
  p.Object<TStrings>("Lines", &TCustomMemo::Lines);
  p.Enum("ScrollBars", &TCustomMemo::ScrollBars, &TCustomMemo::SetScrollBars, ScrollStyleInfo, ssNone);
  p.Bool("WantReturns", &TCustomMemo::WantReturns, &TCustomMemo::SetWantReturns, true);
  p.Bool("WantTabs", &TCustomMemo::WantTabs, &TCustomMemo::SetWantTabs, false);
  p.Bool("WordWrap", &TCustomMemo::WordWrap, &TCustomMemo::SetWordWrap, true);
  p.Bool("AutoSize", &TCustomMemo::AutoSize, &TCustomMemo::SetAutoSize, false);
}

DWORD AlignmentStyle(TAlignment Value) {
  return Value == taRightJustify ? ES_RIGHT : Value == taCenter ? ES_CENTER : ES_LEFT;
}

DWORD ScrollBarStyle(TScrollStyle Value) {
  switch (Value) {
    case ssHorizontal: return WS_HSCROLL;
    case ssVertical: return WS_VSCROLL;
    case ssBoth: return WS_HSCROLL | WS_VSCROLL;
    default: return 0;
  }
}
}  // namespace

IMPLEMENT_ABSTRACT(TCustomMemo, TCustomEdit, nullptr);
IMPLEMENT_COMPONENT(TMemo, TCustomMemo, PublishMemoProperties);

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(new TMemoStrings(this)) {
  SetBounds(Left(), Top(), 185, 89);
  SetAutoSize(false);
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::SetLines(TStrings* Value) { FLines->Assign(Value); }

void TCustomMemo::SetAlignment(TAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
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
  Params.Style |= ES_MULTILINE | AlignmentStyle(FAlignment) | ScrollBarStyle(FScrollBars);
  if (FWordWrap) Params.Style &= ~DWORD(ES_AUTOHSCROLL);
}

void TCustomMemo::KeyPress(char32_t& Key) {
  TCustomEdit::KeyPress(Key);
  if (Key == U'\r' && !FWantReturns) Key = 0;
}

void TCustomMemo::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) WMGetDlgCode(Message);
  else TCustomEdit::Dispatch(Message);
}

void TCustomMemo::WMGetDlgCode(TMessage& Message) {
  TCustomEdit::Dispatch(Message);
  if (FWantTabs) Message.Result |= DLGC_WANTTAB;
  else Message.Result &= ~LRESULT(DLGC_WANTTAB);
  if (!FWantReturns) Message.Result &= ~LRESULT(DLGC_WANTALLKEYS);
}
