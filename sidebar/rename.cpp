// Renaming a group or an item in place. The editor opens over the group's
// header or the item's caption (a double click there, or the two calls
// below); OnBeforeEdit fires before it opens. Enter, a click in the side
// bar or leaving the editor accepts the text; Esc drops it; an empty text
// changes nothing.
// Unit qvsbar.
#include <algorithm>
#include <utility>

#include "platform/controls/edit.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/font.h"
#include "platform/win/virtual_keys.h"
#include "sidebar/side_bar.h"
#include "sidebar/view_info.h"

void TqvSideBar::EditGroupCaption(TqvSideGroup* Group) {
  EndRename(true);
  TqvSideGroupViewInfo* header = Group ? ViewInfo()->FindGroup(Group) : nullptr;
  if (!header) return;
  TWeakRef watch(this);
  TWeakRef group(Group);
  OnBeforeEdit(this);
  if (!watch.Alive() || !group || Group->Destroying()) return;
  FEditGroup = Group;
  TRect r = header->Rect;
  InflateRect(r, -1, -1);
  OpenEditor(r, Group->Caption());
  FEditor->SetFont(FGroupFont.get());
}

void TqvSideBar::EditItemCaption(TqvSideBarItem* Item) {
  EndRename(true);
  TqvSideItemViewInfo* info = Item ? ViewInfo()->FindItem(Item) : nullptr;
  if (!info) return;
  TWeakRef watch(this);
  if (OnBeforeEdit.Assigned()) OnBeforeEdit(this);
  if (!watch.Alive() || !(info = ViewInfo()->FindItem(Item))) return;
  FEditItem = Item;
  // The editor takes the caption's row across the items area, so the
  // text has room to grow.
  const TRect& area = ViewInfo()->ItemsArea();
  TRect r{info->SmallIcons() ? info->CaptionRect.Left : area.Left, info->CaptionRect.Top, area.Right,
          info->CaptionRect.Top + std::max(info->CaptionRect.Height(), FontLineHeight(FItemFont.get()) + 4)};
  OpenEditor(r, Item->Caption());
}

void TqvSideBar::OpenEditor(const TRect& Bounds, const std::string& Text) {
  FEditor = new TEdit(this);
  FEditor->SetParent(this);
  FEditor->SetBoundsRect(Bounds);
  FEditor->SetText(Text);
  FEditor->OnKeyDown = TKeyEvent(this, &TqvSideBar::EditorKeyDown);
  FEditor->OnExit = TNotifyEvent(this, &TqvSideBar::EditorExit);
  if (CanFocus()) FEditor->SetFocus();
  FEditor->SelectAll();
}

void TqvSideBar::EditorKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  if (Key != VK_RETURN && Key != VK_ESCAPE) return;
  bool accept = Key == VK_RETURN;
  Key = 0;
  EndRename(accept);
}

void TqvSideBar::EditorExit(TObject* Sender) { EndRename(true); }

void TqvSideBar::EndRename(bool Accept) {
  if (!FEditor) return;
  std::string text = FEditor->Text();
  TqvSideGroup* group = std::exchange(FEditGroup, nullptr);
  TqvSideBarItem* item = std::exchange(FEditItem, nullptr);
  TEdit* editor = std::exchange(FEditor, nullptr);
  editor->OnExit = nullptr;
  editor->Free();
  TWeakRef watch(this);
  if (Accept && !text.empty()) {
    if (group) group->SetCaption(text);
    if (item) item->SetCaption(text);
  }
  if (watch.Alive() && OnAfterEdit.Assigned()) OnAfterEdit(this);
  if (watch.Alive()) Relayout();
}
