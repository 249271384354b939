#pragma once
// TPageControl and TTabSheet: pages stacked in one place, chosen by the
// tabs along the top. A click on a tab, Left and Right on the focused tabs,
// or Ctrl+Tab and Ctrl+Shift+Tab anywhere inside change the page, asking
// OnChanging first and telling OnChange after. A sheet with TabVisible off
// has no tab and cannot be chosen.

#include <vector>

#include "platform/controls/custom_control.h"

class TPageControl;

class TTabSheet : public TCustomControl {
  DECLARE_CLASS(TTabSheet, TCustomControl)
public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* Value);
  bool TabVisible() const { return FTabVisible; }
  void SetTabVisible(bool Value);
  // The place among the pages, and among the visible tabs (-1 without one).
  int PageIndex() const;
  void SetPageIndex(int Value);
  int TabIndex() const;

  void SetParentComponent(TComponent* Value) override;
  void Dispatch(TMessage& Message) override;

protected:
  void Paint() override;
  virtual void CMTextChanged(TMessage& Message);

private:
  friend class TPageControl;

  TPageControl* FPageControl = nullptr;
  bool FTabVisible = true;
};

using TTabChangingEvent = TEvent<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TCustomControl {
  DECLARE_CLASS(TPageControl, TCustomControl)
public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return int(FPages.size()); }
  TTabSheet* Pages(int Index) const { return FPages.at(size_t(Index)); }
  TTabSheet* ActivePage() const { return FActivePage; }
  // Shows the page; no events fire.
  void SetActivePage(TTabSheet* Value);
  int ActivePageIndex() const;
  void SetActivePageIndex(int Value);
  // The next (or previous) page with a visible tab after CurrentPage,
  // wrapping; null when there is none.
  TTabSheet* FindNextPage(TTabSheet* CurrentPage, bool GoForward, bool CheckTabVisible) const;
  // As the user would: asks OnChanging, changes the page, fires OnChange.
  void SelectNextPage(bool GoForward);
  // The tab's rectangle, empty for a page without a visible tab.
  TRect TabRect(int PageIndex);
  // The page whose tab is at a client point, or null.
  TTabSheet* PageAtPos(TPoint Pos);
  int TabHeight();

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnChange;
  TTabChangingEvent OnChanging;

protected:
  friend class TTabSheet;
  void InsertPage(TTabSheet* Page);
  void RemovePage(TTabSheet* Page);
  void MovePage(TTabSheet* Page, int Index);
  void PageTabChanged(TTabSheet* Page);

  virtual bool CanChange();
  virtual void Change();
  // The user changes to Page: false when OnChanging refused.
  bool ChangeActivePage(TTabSheet* Page);
  void AdjustClientRect(TRect& Rect) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void CMDialogKey(TMessage& Message) override;
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;
  virtual void WMGetDlgCode(TMessage& Message);
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;

private:
  void PaintTab(int PageIndex);
  void ShowOnlyActive();

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};
