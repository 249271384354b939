#pragma once
// The items of a list box: strings with their objects, plus what the list
// box keeps per item (selected, check state, measured height), so that this
// state moves with its item when items are inserted, deleted or sorted.

#include <functional>
#include <vector>

#include "platform/controls/stdctrls/check_box.h"
#include "platform/core/strings.h"

class TListBoxStrings : public TStrings {
  DECLARE_CLASS(TListBoxStrings, TStrings)
public:
  TListBoxStrings() = default;

  struct TItem {
    std::string Text;
    TObject* Object = nullptr;
    bool Selected = false;
    TCheckBoxState State = cbUnchecked;
    bool Enabled = true;
    int Height = 0;  // 0: not measured
  };

  bool Sorted() const { return FSorted; }
  void SetSorted(bool Value);

  void Insert(int Index, const std::string& S) override;
  int Add(const std::string& S) override;
  int AddObject(const std::string& S, TObject* AObject) override;
  void Delete(int Index) override;
  void Clear() override;
  void Exchange(int Index1, int Index2) override;

  TItem& Item(int Index);
  const TItem& Item(int Index) const;

  // Told after every change, once per BeginUpdate/EndUpdate.
  std::function<void()> OnChanged;

protected:
  std::string Get(int Index) const override;
  void Put(int Index, const std::string& S) override;
  TObject* GetObject(int Index) const override;
  void PutObject(int Index, TObject* AObject) override;
  int GetCount() const override { return int(FItems.size()); }
  void SetUpdateState(bool Updating) override;

private:
  void CheckIndex(int Index) const;
  int SortedPosition(const std::string& S) const;
  void Changed();

  std::vector<TItem> FItems;
  bool FSorted = false;
};
