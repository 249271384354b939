// Resetting one bar to what the owner form's stored description holds.
// Unit qvBar.
#include <set>

#include "bars/windows/bar.h"
#include "bars/docking/dockable_window.h"
#include "bars/items/item.h"
#include "bars/items/item_link.h"
#include "bars/manager/manager.h"
#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/controls/message_box.h"
#include "platform/core/form_parts.h"
#include "platform/core/string_table.h"
#include "platform/core/text.h"

namespace {

// While set, assigned links find their items by name on the owner form.
using TResettingFromStoredForm = TScopedFlag<TqvBarManager, &TqvBarManager::ResettingFromStoredForm,
                                             &TqvBarManager::SetResettingFromStoredForm>;

// Gives every sub item reached from Links the links of the stored sub item
// of the same name; each sub item once, however the stored ones nest.
void CopySubItemLinks(TqvBarItemLinks* Links, TqvBarManager* Stored, std::set<TqvBarItem*>& Done) {
  for (int i = 0; i < Links->Count(); ++i) {
    auto* subItem = dynamic_cast<TCustomqvBarSubItem*>(Links->Items(i)->Item());
    if (!subItem || !Done.insert(subItem).second) continue;
    auto* storedSubItem = dynamic_cast<TCustomqvBarSubItem*>(Stored->ItemByName(subItem->Name()));
    if (!storedSubItem) continue;
    subItem->ItemLinks()->Assign(storedSubItem->ItemLinks());
    subItem->ItemLinks()->CopyMostRecentlyUsed(storedSubItem->ItemLinks());
    CopySubItemLinks(subItem->ItemLinks(), Stored, Done);
  }
}

}  // namespace

void TqvBar::Reset() {
  TqvBarManager* manager = BarManager();
  if (!manager) return;
  TOwned<TForm> stored(manager->LoadStoredForm());
  auto* storedManager = FindStoredPart<TqvBarManager>(stored.get(), manager->Name());
  if (!storedManager || Index() >= storedManager->Bars()->Count()) return;
  TqvBar* source = storedManager->Bars()->Items(Index());
  manager->DoBarBeforeReset(this);
  if (manager->UseFullReset()) {
    TqvBarUpdateLock lock(manager);
    const bool wasVisible = FVisible;
    SetVisible(false);
    {
      TResettingFromStoredForm resetting(manager);
      Assign(source);
      CopyResetLinks(source, storedManager);
    }
    SetVisible(wasVisible);
  } else {
    const bool wasLocked = FUpdateLocked;
    FUpdateLocked = true;
    try {
      TResettingFromStoredForm resetting(manager);
      FItemLinks->Assign(source->ItemLinks());
      CopyResetLinks(source, storedManager);
    } catch (...) {
      SetUpdateLocked(wasLocked);
      throw;
    }
    SetUpdateLocked(wasLocked);
  }
  manager->DoBarAfterReset(this);
}

void TqvBar::CopyResetLinks(TqvBar* Source, TqvBarManager* StoredManager) {
  FItemLinks->CopyMostRecentlyUsed(Source->ItemLinks());
  std::set<TqvBarItem*> done;
  CopySubItemLinks(FItemLinks.get(), StoredManager, done);
}

void TqvBar::ResetWithConfirmation() {
  if (Application->MessageBox(Format(LoadStr(39001), FCaption), Application->Title(),
                              MB_OKCANCEL | MB_ICONWARNING) == IDOK)
    Reset();
}
