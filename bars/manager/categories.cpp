// Category names with their flag records; changes of the list renumber the
// items' Category fields so each item keeps its category.
// Unit qvBar.
#include "bars/manager/categories.h"

#include <vector>

#include "bars/items/item.h"
#include "bars/manager/manager.h"
#include "platform/core/filer.h"
#include "platform/core/scoped_value.h"
#include "platform/core/string_table.h"

IMPLEMENT_ABSTRACT(TqvBarManagerCategories, TStringList, nullptr);

namespace {
// Items that stand aside while a move renumbers the categories between.
constexpr int MovingCategory = -1000;
}  // namespace

TqvBarManagerCategories::TqvBarManagerCategories(TqvBarManager* ABarManager) : FBarManager(ABarManager) {
  // The constructor makes sure the list starts with at least one name.
  EnsureDefault();
}

TqvBarManagerCategories::~TqvBarManagerCategories() {
  for (int i = 0; i < Count(); ++i) FreeFlags(i);
}

void TqvBarManagerCategories::EnsureDefault() {
  // This keeps the list from being empty: whenever the count is zero, one name loaded from the
  // string table is added.
  if (Count() == 0) Add(LoadStr(39101));
}

TqvBarCategoryFlags* TqvBarManagerCategories::Flags(int Index) const {
  // An index out of range gives null instead of reading a slot.
  return InRange(Index) ? static_cast<TqvBarCategoryFlags*>(Objects(Index)) : nullptr;
}

TqvBarCategoryFlags* TqvBarManagerCategories::EnsureFlags(int Index) {
  if (!InRange(Index)) return nullptr;
  // Records are made on first need and stored in the name's object slot. The list owns them until
  // FreeFlags.
  if (!Flags(Index)) PutObject(Index, new TqvBarCategoryFlags);
  return Flags(Index);
}

void TqvBarManagerCategories::FreeFlags(int Index) {
  TObject* flags = Objects(Index);
  // The slot is cleared before the record is freed, so no freed pointer stays in the list.
  PutObject(Index, nullptr);
  if (flags) flags->Free();
}

// Every item of category From takes number To.
void TqvBarManagerCategories::Renumber(int From, int To) {
  // Each call scans every item once. Callers order their calls so that To is never a number still
  // in use.
  for (int i = 0; i < FBarManager->ItemCount(); ++i)
    if (FBarManager->Items(i)->Category() == From) FBarManager->Items(i)->RenumberCategory(To);
}

void TqvBarManagerCategories::Delete(int Index) {
  // While FMoving is set, Move has already renumbered the items, so the call passes straight to
  // the base list.
  if (FMoving) return inherited::Delete(Index);
  if (InRange(Index)) {
    std::vector<TqvBarItem*> doomed;
    // A deleted category's items are freed, not moved to another category.
    FBarManager->GetItemsByCategory(Index, doomed);
    for (TqvBarItem* item : doomed) item->Free();
    // Higher categories shift down in ascending order. For example, deleting 1 of 4 renumbers 2→1,
    // then 3→2, and each target number is free by then.
    for (int category = Index + 1; category < Count(); ++category) Renumber(category, category - 1);
    FreeFlags(Index);
    inherited::Delete(Index);
  }
  // This runs even for an index out of range, so the list is never left empty.
  EnsureDefault();
}

void TqvBarManagerCategories::Insert(int Index, const std::string& S) {
  // Categories shift up in descending order. For example, inserting at 1 of 3 renumbers 2→3, then
  // 1→2. An index out of range, such as Count, renumbers nothing.
  if (!FMoving && InRange(Index))
    for (int category = Count() - 1; category >= Index; --category) Renumber(category, category + 1);
  inherited::Insert(Index, S);
}

void TqvBarManagerCategories::Exchange(int Index1, int Index2) {
  if (!InRange(Index1) || !InRange(Index2)) return;
  // A single pass with else-if swaps each item once, so items just moved to Index2 are not swapped
  // back.
  for (int i = 0; i < FBarManager->ItemCount(); ++i) {
    TqvBarItem* item = FBarManager->Items(i);
    if (item->Category() == Index1)
      item->RenumberCategory(Index2);
    else if (item->Category() == Index2)
      item->RenumberCategory(Index1);
  }
  inherited::Exchange(Index1, Index2);
}

void TqvBarManagerCategories::Move(int CurIndex, int NewIndex) {
  if (CurIndex == NewIndex || !InRange(CurIndex) || !InRange(NewIndex)) return;
  // Worked example for Move(1,3): items of 1 go to -1000, then 2→1 and 3→2, then -1000→3. Parking
  // them keeps them apart from the items shifted into their old number.
  Renumber(CurIndex, MovingCategory);
  if (CurIndex < NewIndex)
    for (int category = CurIndex + 1; category <= NewIndex; ++category) Renumber(category, category - 1);
  else
    for (int category = CurIndex - 1; category >= NewIndex; --category) Renumber(category, category + 1);
  Renumber(MovingCategory, NewIndex);
  // FMoving is true only during the base Move, and TScopedValue restores it on exit.
  TScopedValue<bool> moving(FMoving, true);
  inherited::Move(CurIndex, NewIndex);
}

void TqvBarManagerCategories::Clear() {
  // Each record is freed before the base clear drops the slots.
  for (int i = 0; i < Count(); ++i) FreeFlags(i);
  inherited::Clear();
}

void TqvBarManagerCategories::Changed() {
  inherited::Changed();
  // Every change to the list also marks the manager as modified for the designer.
  FBarManager->DesignerModified();
}

void TqvBarManagerCategories::ApplyLoadedItemsVisible() {
  for (int i = 0; i < Count(); ++i) {
    TqvBarCategoryFlags* flags = Flags(i);
    // Only staged values are applied, and each staging flag is cleared before its value is
    // applied.
    if (!flags || !flags->HasLoadedItemsVisible) continue;
    flags->HasLoadedItemsVisible = false;
    FBarManager->SetCategoryItemsVisible(i, flags->LoadedItemsVisible);
  }
}

void TqvBarManagerCategories::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  auto readItemsVisibles = [this](TReader* Reader) {
    Reader->ReadListBegin();
    // Values are read by position. Entries past Count, or outside ivNever..ivAlways, are consumed
    // but ignored.
    for (int i = 0; !Reader->EndOfList(); ++i) {
      int64_t value = Reader->ReadInteger();
      if (InRange(i) && value >= ivNever && value <= ivAlways)
        FBarManager->SetCategoryItemsVisible(i, TqvBarItemVisible(value));
    }
    Reader->ReadListEnd();
  };
  auto writeItemsVisibles = [this](TWriter* Writer) {
    Writer->WriteListBegin();
    // A value is written for every category. Categories with no record write ivAlways, the value
    // CategoryItemsVisible returns for them.
    for (int i = 0; i < Count(); ++i) Writer->WriteInteger(FBarManager->CategoryItemsVisible(i));
    Writer->WriteListEnd();
  };
  auto readVisibles = [this](TReader* Reader) {
    Reader->ReadListBegin();
    for (int i = 0; !Reader->EndOfList(); ++i) {
      bool value = Reader->ReadBoolean();
      // Booleans for positions past Count are read and dropped.
      if (InRange(i)) FBarManager->SetCategoryVisible(i, value);
    }
    Reader->ReadListEnd();
  };
  auto writeVisibles = [this](TWriter* Writer) {
    Writer->WriteListBegin();
    for (int i = 0; i < Count(); ++i) Writer->WriteBoolean(FBarManager->CategoryVisible(i));
    Writer->WriteListEnd();
  };
  Filer->DefineProperty("ItemsVisibles", readItemsVisibles, writeItemsVisibles, true);
  Filer->DefineProperty("Visibles", readVisibles, writeVisibles, true);
}
