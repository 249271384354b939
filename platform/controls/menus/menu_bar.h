#pragma once
// TMenuBar: a main menu's bar in its form's non-client area, between the
// caption and the client area, as the platform places it. The bar takes
// over the form window's procedure (and takes it again whenever the form
// recreates its window) to make room for itself in WM_NCCALCSIZE, paint
// itself in WM_NCPAINT, answer HTMENU and start the menu loop on a press or
// on WM_SYSCOMMAND SC_KEYMENU (Alt, F10 or Alt with an accelerator).

#include <vector>

#include "platform/controls/menus/menu_paint.h"
#include "platform/win/types.h"

class TMainMenu;
class TMenuItem;

class TMenuBar {
public:
  explicit TMenuBar(TMainMenu* Menu);
  ~TMenuBar();
  TMenuBar(const TMenuBar&) = delete;
  TMenuBar& operator=(const TMenuBar&) = delete;

  TMainMenu* Menu() const { return FMenu; }
  // Takes over the window, and lays out its frame again when asked (not
  // while its frame is being computed); a window taken already is left.
  void Attach(HWND Window, bool Relayout);
  HWND Window() const { return FWindow; }

  std::vector<TMenuItem*> Items() const;
  int ItemAt(TPoint ScreenPoint) const;
  TRect ItemScreenRect(int Index) const;
  bool Contains(TPoint ScreenPoint) const;

  // The selected top item and how it looks; -1 for none.
  int Selected() const { return FSelected; }
  void Select(int Index, TBarItemLook Look);
  void Repaint();

private:
  TRect ItemRect(int Index) const;  // window coordinates
  LRESULT WindowProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
  LRESULT CalcSize(UINT Message, WPARAM WParam, LPARAM LParam);
  void Paint();

  TMainMenu* FMenu;
  HWND FWindow = nullptr;
  WNDPROC FFormerProc;
  TRect FBarRect;  // window coordinates
  int FSelected = -1;
  TBarItemLook FLook = TBarItemLook::Normal;
};
