#pragma once
// TqvBarManagerCategories: the manager's category names. Inserting,
// deleting, moving and exchanging categories renumbers the items' Category
// fields directly; deleting a category frees its items. Each name may carry
// a flag record (items-visible value, the value staged while loading, and
// whether the dialog lists it), made on first need.
// Unit qvBar.

#include "bars/types.h"
#include "platform/core/strings.h"

class TFiler;

class TqvBarCategoryFlags : public TObject {
public:
  TqvBarItemVisible ItemsVisible = ivAlways;
  TqvBarItemVisible LoadedItemsVisible = ivNever;
  bool HasLoadedItemsVisible = false;
  bool Visible = true;
};

class TqvBarManagerCategories : public TStringList {
  DECLARE_CLASS(TqvBarManagerCategories, TStringList)
public:
  explicit TqvBarManagerCategories(TqvBarManager* ABarManager);
  ~TqvBarManagerCategories() override;

  void Delete(int Index) override;
  void Insert(int Index, const std::string& S) override;
  void Move(int CurIndex, int NewIndex) override;
  void Exchange(int Index1, int Index2) override;
  void Clear() override;

  // The record of Index, null when none was made.
  TqvBarCategoryFlags* Flags(int Index) const;
  TqvBarCategoryFlags* EnsureFlags(int Index);
  bool InRange(int Index) const { return Index >= 0 && Index < Count(); }
  // Applies the items-visible values staged while the manager loaded.
  void ApplyLoadedItemsVisible();

protected:
  void DefineProperties(TFiler* Filer) override;
  void Changed() override;

private:
  void Renumber(int From, int To);
  void FreeFlags(int Index);
  void EnsureDefault();

  TqvBarManager* FBarManager;
  bool FMoving = false;
};
