#pragma once
// Window items put a small edit window on a bar or in a submenu:
// TqvBarWindowItem holds the text and the key, enter and exit events;
// TqvBarEdit adds the edit's width, limit and caption.
// Unit qvBar.

#include <string>

#include "bars/items/item.h"
#include "platform/controls/control.h"

class TqvBarWindowItem : public TqvBarItem {
  DECLARE_CLASS(TqvBarWindowItem, TqvBarItem)
public:
  explicit TqvBarWindowItem(TComponent* AOwner);

  const std::string& Text() const { return FText; }
  // Shows the text in every open edit window of the item, then OnChange.
  virtual void SetText(const std::string& Value);

  bool CanClick() const override { return false; }
  virtual void DoChange();
  // The text in an open edit window changed.
  virtual void DoCurChange();
  virtual void DoEnter();
  virtual void DoExit();
  virtual void DoKeyDown(WORD& Key, TShiftState Shift);
  virtual void DoKeyUp(WORD& Key, TShiftState Shift);
  virtual void DoKeyPress(char32_t& Key);

  TNotifyEvent OnChange;
  TNotifyEvent OnCurChange;
  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;
  TKeyPressEvent OnKeyPress;

private:
  std::string FText;
};

class TqvBarEdit : public TqvBarWindowItem {
  DECLARE_CLASS(TqvBarEdit, TqvBarWindowItem)
public:
  explicit TqvBarEdit(TComponent* AOwner);

  // 0 is no limit; values below 0 store 0.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value) { FMaxLength = Value < 0 ? 0 : Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool ShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  // At least 20 pixels.
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  int EditWidth() const override { return FWidth; }

  // The text of the link whose edit window is open, else Text.
  std::string CurrentText(TqvBarItemLink* Link) const;

protected:
  // Links without a width of their own lay their bars out again.
  virtual void WidthChanged();

private:
  int FMaxLength = 0;
  bool FReadOnly = false;
  bool FShowCaption = false;
  int FWidth = 100;
};
