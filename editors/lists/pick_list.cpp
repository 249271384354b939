// Unit qvExEdtr.
#include "editors/lists/pick_list.h"

#include "platform/core/text.h"
#include "platform/win/clock.h"
#include "platform/win/message_send.h"

IMPLEMENT_COMPONENT(TqvPopupPickListBox, TCustomqvPopupListBox, nullptr);

TqvPopupPickListBox::TqvPopupPickListBox(TComponent* AOwner) : TCustomqvPopupListBox(AOwner) {}

// A character that finds nothing is taken off again, so the search text
// always names an item; a full search text takes no more characters, and
// then a failed search keeps what was typed before.
void TqvPopupPickListBox::Search(char32_t Ch) {
  DWORD now = GetTickCount();
  if (now - FLastKeyTime > SearchPause) FSearchText.clear();
  FLastKeyTime = now;
  size_t before = FSearchText.size();
  if (Utf8Length(FSearchText) < MaxSearchLength) Utf8Append(FSearchText, Ch);
  bool found = HandleAllocated() &&
               SendMessage(HandleOrNull(), LB_SELECTSTRING, WPARAM(-1), PackRecord<LB_SELECTSTRING>(&FSearchText)) != LB_ERR;
  if (!found) FSearchText.resize(before);
}

void TqvPopupPickListBox::KeyPress(char32_t& Key) {
  if (Key == '\b' || Key == 27) {
    FSearchText.clear();
  } else if (Key >= 32) {
    Search(Key);
    Key = 0;
  }
  TCustomqvPopupListBox::KeyPress(Key);
}
