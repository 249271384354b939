#pragma once
// Container items: sub items whose links stand, in a submenu, for links
// made while the submenu is shown. A list item shows one generated button
// per string of its Items; a container item shows the links of its own
// submenu in place of its own link.
// Unit qvBar.

#include <string>
#include <vector>

#include "bars/items/item.h"

class TStrings;

class TCustomqvBarContainerItem : public TCustomqvBarSubItem {
  DECLARE_CLASS(TCustomqvBarContainerItem, TCustomqvBarSubItem)
public:
  explicit TCustomqvBarContainerItem(TComponent* AOwner);

  // Inserts the generated links into Links from Index on, each standing for
  // OwnerLink; FireGetData asks OnGetData for fresh data first.
  virtual void AddListedItemLinks(TqvBarItemLinks* Links, int Index, TqvBarItemLink* OwnerLink, bool FireGetData);
  // Frees the links AddListedItemLinks put at Index.
  virtual void DeleteListedItemLinks(TqvBarItemLinks* Links, int Index);
  // Drops what was generated, so the next showing makes it anew.
  virtual void ClearData();
  // In a submenu the item's own link is taken out while the generated
  // links stand in its place.
  virtual bool HideOwnLink() const { return true; }
  // The submenu that showed the generated links is gone.
  void MarkDataChanged() { FDataChanged = true; }
  bool DataChanged() const { return FDataChanged; }

  TNotifyEvent OnGetData;

private:
  bool FDataChanged = false;
};

class TqvBarListItem : public TCustomqvBarContainerItem {
  DECLARE_CLASS(TqvBarListItem, TCustomqvBarContainerItem)
public:
  explicit TqvBarListItem(TComponent* AOwner);
  ~TqvBarListItem() override;
  void BeforeDestruction() override;

  // "-" stands for a separator before the next string.
  TStrings* Items() const { return FItems.get(); }
  void SetItems(TStrings* Value);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value) { FItemIndex = Value; }
  // ItemIndex counted without the separators.
  int DataIndex() const;
  void SetDataIndex(int Value);
  bool ShowCheck() const { return FShowCheck; }
  void SetShowCheck(bool Value) { FShowCheck = Value; }
  bool ShowNumbers() const { return FShowNumbers; }
  void SetShowNumbers(bool Value) { FShowNumbers = Value; }
  // The text a string is shown with.
  virtual std::string GetDisplayText(const std::string& Text) const { return Text; }

  void AddListedItemLinks(TqvBarItemLinks* Links, int Index, TqvBarItemLink* OwnerLink, bool FireGetData) override;
  void ClearData() override;
  // Nothing while its submenu is open.
  void DirectClick() override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void CreateButtons();
  void FreeButtons();
  std::string ButtonCaption(int Number, const std::string& Text) const;
  void ButtonClick(TObject* Sender);

  TOwned<TStrings> FItems;
  int FItemIndex = -1;
  bool FShowCheck = false;
  bool FShowNumbers = true;
  std::vector<TqvBarButton*> FButtons;
};

class TqvBarContainerItem : public TCustomqvBarContainerItem {
  DECLARE_CLASS(TqvBarContainerItem, TCustomqvBarContainerItem)
public:
  explicit TqvBarContainerItem(TComponent* AOwner);

  void AddListedItemLinks(TqvBarItemLinks* Links, int Index, TqvBarItemLink* OwnerLink, bool FireGetData) override;
};
