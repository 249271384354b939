#pragma once
// TMenuWindow: one open submenu, a column of items in a popup window that
// never takes the activation or the focus (WS_POPUP with
// WS_EX_NOACTIVATE, topmost, a tool window) and stays above its owner. The
// tracking loop drives it; it only lays out, paints and hit-tests.

#include <vector>

#include "platform/controls/menus/menu_metrics.h"
#include "platform/win/types.h"

class TCustomImageList;
class TMenuItem;

class TMenuWindow {
public:
  TMenuWindow(TMenuItem* Parent, TCustomImageList* Images, HWND Owner);
  ~TMenuWindow();
  TMenuWindow(const TMenuWindow&) = delete;
  TMenuWindow& operator=(const TMenuWindow&) = delete;

  // Shows the window with its top-left corner at Origin (screen), moved to
  // stay on the screen. A submenu passes the rectangle of the item that
  // opened it, and goes to its left instead when there is no room right.
  void Show(TPoint Origin, const TRect* Opener = nullptr);

  HWND Handle() const { return FHandle; }
  TMenuItem* ParentItem() const { return FParent; }
  const std::vector<TMenuItem*>& Items() const { return FItems; }
  TSize Size() const { return FSize; }

  int Selected() const { return FSelected; }
  TMenuItem* SelectedItem() const { return FSelected >= 0 ? FItems[size_t(FSelected)] : nullptr; }
  void Select(int Index);
  // The item under a screen point (separators included), or -1.
  int ItemAt(TPoint ScreenPoint) const;
  bool Contains(TPoint ScreenPoint) const;
  TRect ItemScreenRect(int Index) const;

private:
  TRect ItemRect(int Index) const;
  void InvalidateItem(int Index);
  LRESULT WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
  void Paint();

  TMenuItem* FParent;
  TCustomImageList* FImages;
  std::vector<TMenuItem*> FItems;
  TMenuMetrics FMetrics;
  TSize FSize;
  int FSelected = -1;
  HWND FHandle = nullptr;
};
