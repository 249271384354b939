#pragma once
// TRadioGroup: a group box holding one radio button per item, laid out in
// Columns. ItemIndex is the checked item; the arrows move between the
// buttons and check the one they reach; OnClick fires on every change the
// user makes.

#include <vector>

#include "platform/controls/stdctrls/group_box.h"

class TRadioButton;
class TStringList;
class TStrings;

class TCustomRadioGroup : public TCustomGroupBox {
  DECLARE_CLASS(TCustomRadioGroup, TCustomGroupBox)
public:
  explicit TCustomRadioGroup(TComponent* AOwner);
  ~TCustomRadioGroup() override;

  TStrings* Items() const;
  void SetItems(TStrings* Value);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value);
  int Columns() const { return FColumns; }
  void SetColumns(int Value);
  // The button of an item.
  TRadioButton* Buttons(int Index) const { return FButtons.at(size_t(Index)); }

protected:
  void Loaded() override;
  void WMSize(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;

private:
  void ItemsChanged(TObject* Sender);
  void UpdateButtons();
  void ArrangeButtons();
  void ButtonClicked(TObject* Sender);

  TOwned<TStringList> FItems;
  std::vector<TRadioButton*> FButtons;
  int FItemIndex = -1;
  int FColumns = 1;
  bool FUpdating = false;
};

class TRadioGroup : public TCustomRadioGroup {
  DECLARE_CLASS(TRadioGroup, TCustomRadioGroup)
public:
  explicit TRadioGroup(TComponent* AOwner) : TCustomRadioGroup(AOwner) {}
};
