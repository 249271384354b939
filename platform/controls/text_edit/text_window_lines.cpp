/*
 * Turns each line request into edit messages, asking FWindow for the window on every send; a write
 * selects a range and replaces it, so it also moves the window's selection.
 */
#include "platform/controls/text_edit/text_window_lines.h"

#include "platform/controls/text_edit/edit_messages.h"
#include "platform/win/message_send.h"

LRESULT TTextWindowLines::Send(UINT Msg, WPARAM WParam, LPARAM LParam) const {
  return SendMessage(FWindow(), Msg, WParam, LParam);
}

void TTextWindowLines::Replace(LRESULT Start, LRESULT End, const std::string& Text) const {
  Send(EM_SETSEL, WPARAM(Start), End);
  Send(EM_REPLACESEL, 0, PackRecord<EM_REPLACESEL>(&Text));
}

int TTextWindowLines::Count() const {
  int count = int(Send(EM_GETLINECOUNT));
  // Empty text gives 0: its one line is empty.
  if (Send(EM_LINELENGTH, WPARAM(Send(EM_LINEINDEX, WPARAM(count - 1)))) == 0) --count;
  return count;
}

std::string TTextWindowLines::Get(int Index) const {
  std::string line;
  Send(EM_GETLINE, WPARAM(Index), PackRecord<EM_GETLINE>(&line));
  return line;
}

void TTextWindowLines::Put(int Index, const std::string& S) {
  LRESULT start = Send(EM_LINEINDEX, WPARAM(Index));
  if (Index < 0 || start < 0) return;
  Replace(start, start + Send(EM_LINELENGTH, WPARAM(start)), S);
}

void TTextWindowLines::Insert(int Index, const std::string& S) {
  if (Index < 0) return;
  LRESULT start = Send(EM_LINEINDEX, WPARAM(Index));
  if (start >= 0) {
    Replace(start, start, S + FBreak);
    return;
  }
  // Past the end, the only way in is after the last line: the break goes first, at that line's
  // end.
  start = Send(EM_LINEINDEX, WPARAM(Index - 1));
  if (start < 0) return;
  LRESULT length = Send(EM_LINELENGTH, WPARAM(start));
  if (length == 0) return;
  Replace(start + length, start + length, FBreak + S);
}

void TTextWindowLines::Delete(int Index) {
  LRESULT start = Send(EM_LINEINDEX, WPARAM(Index));
  if (Index < 0 || start < 0) return;
  LRESULT end = Send(EM_LINEINDEX, WPARAM(Index + 1));
  // The last line has no break of its own, so the break before it stays.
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
    // CR LF is one break: "a\rb\nc\r\n" gives three CR LF pairs, "\n\r" two.
    if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i;
    out += "\r\n";
  }
  return out;
}
