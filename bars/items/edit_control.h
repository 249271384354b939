#pragma once
// TqvBarWinControl hosts a child "EDIT" window over its link and takes the
// edit window's messages first (subclassing): keys go to the item's
// events, system keys to the menus, Tab, Enter and Esc to the bar.
// TqvBarEditControl is the control of an edit item: its sizes, painting
// and the text written back on Enter and Tab.
// Unit qvBar.

#include <string>

#include "bars/items/item_control.h"
#include "platform/win/types.h"

class TqvBarEdit;
class TqvBarWindowItem;

class TqvBarWinControl : public TqvBarItemControl {
public:
  // The edit window is made at once.
  explicit TqvBarWinControl(TqvBarItemLink* ALink);
  ~TqvBarWinControl() override;

  TqvBarWindowItem* WindowItem() const;
  HWND EditWindow() const { return FEditWindow; }
  bool Focused() const { return FFocused; }
  // The whole text of the edit window, however long.
  virtual std::string GetEditText() const;
  virtual void SetEditText(const std::string& Text);
  virtual void SetFocused(bool Value);
  const TRect& EditRect() const { return FEditRect; }

  bool HasWindow() const override { return true; }
  // Only where no edit window is shown: on turned vertical bars.
  bool FiresItemClick() const override { return OnRotatedBar(); }
  void CloseUp(bool Immediately) override;
  void ControlActivate(bool ByMouse) override;
  bool ClosesMenusOnClick() const override { return false; }

protected:
  virtual void CreateEditWindow();
  virtual void DestroyEditWindow();
  // Messages of the edit window before its own handling; Default passes
  // one on.
  virtual LRESULT EditWndProc(UINT Message, WPARAM WParam, LPARAM LParam);
  LRESULT Default(UINT Message, WPARAM WParam, LPARAM LParam);
  void SetEditRect(const TRect& R) { FEditRect = R; }
  // The window the derived control made; hooked by CreateEditWindow.
  void SetEditWindowHandle(HWND Window) { FEditWindow = Window; }
  // Writing the text into the edit window raises no change of its own.
  bool SettingText() const { return FSettingText; }
  void WriteEditText(const std::string& Text);
  // A key this control took while Alt was held: releasing Alt is then no
  // menu key.
  void ForgetSystemKeys() { FSystemKeysDown = 0; }

private:
  void HookEditWindow();
  LRESULT SystemKey(UINT Message, WPARAM WParam, LPARAM LParam);
  LRESULT NavigationKey(WPARAM Key, LPARAM LParam);
  void DiscardPendingCharacters();
  void ReturnFocus();
  void NoticeTextChange();

  HWND FEditWindow = nullptr;
  WNDPROC FFormerProc;
  HWND FFormerFocus = nullptr;
  TRect FEditRect;
  std::string FShownText;
  int FSystemKeysDown = 0;
  bool FFocused = false;
  bool FSettingText = false;
};

class TqvBarEditControl : public TqvBarWinControl {
public:
  explicit TqvBarEditControl(TqvBarItemLink* ALink);
  ~TqvBarEditControl() override;

  TqvBarEdit* Edit() const;
  // The caption before the edit, shown with ShowCaption and in submenus.
  int CaptionPartWidth() const;
  virtual void WidthChanged() { RebuildBar(); }

  void ControlActivate(bool ByMouse) override;
  bool IsDrawnSelected() const override;
  int GetDefaultHeight() const override;
  int GetMinWidth() const override;
  int GetDefaultWidth() const override;
  void Draw(HDC DC, const TRect& R, TqvBarDrawKind Kind) override;
  void SetFocused(bool Value) override;
  void SetEditText(const std::string& Text) override;

protected:
  void CreateEditWindow() override;
  LRESULT EditWndProc(UINT Message, WPARAM WParam, LPARAM LParam) override;
  // The part of the frame's Interior that the edit window covers.
  virtual TRect EditPart(const TRect& Interior) const { return Interior; }
  // Paints the caption part and the edit frame inside R, takes the edit
  // rectangle from them and answers the interior.
  TRect DrawCaptionAndFrame(HDC DC, const TRect& R, TqvBarDrawKind Kind);
  // The text shown while the edit window is closed.
  virtual void DrawInterior(HDC DC, const TRect& R);
  // Enter and Tab write the text into the item; Enter counts a use.
  // False when the edit window closed meanwhile.
  bool WriteBack(WPARAM Key);

private:
  TRect EditArea(const TRect& R) const;
};
