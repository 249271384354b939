// Unit qvExEdtr.
#include "editors/text/memo_editor.h"

#include "platform/controls/text_edit/edit_messages.h"
#include "platform/core/exceptions.h"
#include "platform/core/string_table.h"
#include "platform/win/message_send.h"

// The lines are read through a handle asked for on each use and are split on bare carriage
// returns.
TqvMemoStrings::TqvMemoStrings(TqvInplaceMemoEdit* Memo)
    : FMemo(Memo), FLines([Memo] { return Memo->Handle(); }, "\r") {}

// HandleAllocated is checked first, so asking for the count never needs a window.
int TqvMemoStrings::GetCount() const { return FMemo->HandleAllocated() ? FLines.Count() : 0; }

void TqvMemoStrings::Clear() { FMemo->ResetWindowText(); }

std::string TqvMemoStrings::GetTextStr() const { return FMemo->Text(); }

// Setting the text is no change of the editor's: its change notification
// is off meanwhile, and back on whatever happens.
void TqvMemoStrings::SetTextStr(const std::string& Value) {
  std::string text = WithCrLfBreaks(Value);
  // Only ENM_CHANGE is cleared; the saved mask puts every other notification back as it was.
  LPARAM mask = LPARAM(FMemo->SendToWindow(EM_GETEVENTMASK));
  FMemo->SendToWindow(EM_SETEVENTMASK, 0, mask & ~LPARAM(ENM_CHANGE));
  try {
    // Equal text sends nothing, so setting the same value twice raises no CM_TEXTCHANGED.
    if (text != FMemo->Text()) {
      if (!FMemo->SendToWindow(WM_SETTEXT, 0, PackRecord<WM_SETTEXT>(&text)))
        throw EInvalidOperation(LoadStr(SInvalidMemoSize));
      FMemo->Perform(CM_TEXTCHANGED);
    }
  } catch (...) {
    FMemo->SendToWindow(EM_SETEVENTMASK, 0, mask);
    throw;
  }
  FMemo->SendToWindow(EM_SETEVENTMASK, 0, mask);
}

void TqvMemoStrings::SetUpdateState(bool Updating) {
  if (!FMemo->Showing()) return;
  // Redraw stops while updating; the end of an update repaints and sends a single CM_TEXTCHANGED
  // for all its changes.
  FMemo->SendToWindow(WM_SETREDRAW, !Updating);
  if (Updating) return;
  FMemo->Refresh();
  FMemo->Perform(CM_TEXTCHANGED);
}
