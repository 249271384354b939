#pragma once
// TMenuTracker: the modal loop of an open menu. It holds the mouse capture,
// takes every key and mouse message itself (the menus never take the
// focus) and lets everything else through: painting, timers, posted
// messages. Keys: arrows, Home and End move; Right opens a submenu (on a
// bar: the next top item), Left closes one (on a bar: the previous top
// item); Enter and accelerator letters choose or open; Esc closes one
// level; Alt and F10 close everything. Mouse: hovering selects and opens a
// submenu after a delay, a press opens at once, a release on an enabled
// item chooses it. A press outside every part of the menu closes it
// without choosing and is not passed on, as on the platform, so the click
// that closes a menu never acts on the window below.

#include <memory>
#include <vector>

#include "platform/win/messages.h"

class TCustomImageList;
class TMenuBar;
class TMenuItem;
class TMenuWindow;

enum TPopupAlignment { paLeft, paRight, paCenter };

class TMenuTracker {
public:
  // The hover delay before a submenu opens, in milliseconds.
  static constexpr UINT SubmenuDelay = 400;

  // Pops up Root's items at a screen point; answers the chosen item, or
  // null when the menu closed without a choice or another menu is open.
  static TMenuItem* TrackPopup(TMenuItem* Root, TCustomImageList* Images, HWND Owner, TPoint At,
                               TPopupAlignment Alignment);
  // Menu mode of a bar: from a press on top item Index, or from the keyboard
  // (Index -1) with an accelerator key, or 0 to select the first top item.
  // The chosen item is clicked when the loop has ended.
  static void TrackBar(TMenuBar& Bar, int Index, WORD Accelerator);
  // Whether a menu loop runs.
  static bool Active();

  ~TMenuTracker();

private:
  TMenuTracker(TMenuBar* Bar, TCustomImageList* Images, HWND Owner);
  TMenuItem* Run(HWND CaptureWindow);
  void Finish(TMenuItem* Chosen);
  bool Take(const MSG& Message);

  // Keyboard.
  void KeyDown(WORD Key);
  void MoveSelection(int Step, bool FromEnd = false);
  void Right();
  void Left();
  void Escape();
  void Enter();
  void Accelerator(WORD Key);

  // Mouse.
  void MouseMove(TPoint P);
  void ButtonDown(TPoint P);
  void ButtonUp(TPoint P);
  void HoverTimer(HWND Window);
  int LevelAt(TPoint P) const;

  // Levels.
  // Whether the item, when chosen, opens a submenu rather than acting.
  static bool OpensSubmenu(const TMenuItem* Item);
  void OpenSubmenu(size_t Level, bool SelectFirst);
  void CloseLevelsAfter(size_t Count);
  void SelectBar(int Index, bool Open, bool SelectFirst);
  void OpenBarPopup(bool SelectFirst);
  void SelectFirstIn(TMenuWindow& Window);

  TMenuBar* FBar;
  TCustomImageList* FImages;
  HWND FOwner;
  std::vector<std::unique_ptr<TMenuWindow>> FLevels;
  bool FDone = false;
  TMenuItem* FChosen = nullptr;
  HWND FCapture = nullptr;
};
