#pragma once
// TqvBar: one menu bar or toolbar of a manager, an item of the manager's
// TqvBars. It carries its links and where it docks or floats; while the
// manager reads its form, DockingStyle and Visible are staged and applied
// by the manager's Loaded. A visible bar has a window (Control), docked in
// one of the manager's docks or floating; a hidden bar has none.
// Unit qvBar.

#include <memory>
#include <string>
#include <vector>

#include "bars/own_font.h"
#include "bars/types.h"
#include "platform/core/collection.h"
#include "platform/gfx/geometry.h"

enum TqvBarBorderStyle { bbsNone, bbsSingle };

// What a bar window's frame takes on each side of its client area.
struct TqvFrameInsets {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TqvFrameInsets&) const = default;
};

class TqvBar : public TCollectionItem {
  DECLARE_CLASS(TqvBar, TCollectionItem)
public:
  explicit TqvBar(TCollection* Collection);
  ~TqvBar() override;
  void AfterConstruction() override;
  void BeforeDestruction() override;

  TqvBarManager* BarManager() const;
  // Copies the source bar's settings through the setters; BorderStyle,
  // MultiLine, Name, ShowMark and SizeGrip stay the bar's own.
  void Assign(TPersistent* Source) override;
  TqvBarItemLinks* ItemLinks() const { return FItemLinks.get(); }
  void SetItemLinks(TqvBarItemLinks* Value);
  // The bar's font: the manager's until it is changed (UseOwnFont).
  TFont* Font() const { return FOwnFont.Font(); }
  void SetFont(TFont* Value);
  bool UseOwnFont() const { return FOwnFont.InUse(); }
  void SetUseOwnFont(bool Value);
  // The manager's font changed: without a font of its own the bar takes it,
  // and its window measures and paints its links again.
  void ManagerFontChanged();
  // The font the bar window's text uses: the bar's own, or else the manager's.
  HFONT FontHandle() const { return FOwnFont.Handle(BarManager()); }

  const std::string& Caption() const { return FCaption; }
  // A caption another bar has is refused; an unnamed bar takes a name made
  // from its caption.
  void SetCaption(const std::string& Value);
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  // The style of DockControl when the bar has one.
  TqvBarDockingStyle DockingStyle() const;
  // Clears DockControl: the bar docks in the manager's dock of Value.
  void SetDockingStyle(TqvBarDockingStyle Value);
  // A dock placed on the form that the bar docks in; null for the
  // manager's docks and while floating.
  TqvBarDockControl* DockControl() const { return FDockControl; }
  // A dock of another manager is ignored.
  void SetDockControl(TqvBarDockControl* Value);
  // Where a double click docks the floating bar again.
  TqvBarDockControl* DockedDockControl() const { return FDockedDockControl; }
  void SetDockedDockControl(TqvBarDockControl* Value);
  TqvBarDockingStyle DockedDockingStyle() const;
  void SetDockedDockingStyle(TqvBarDockingStyle Value) { FDockedDockingStyle = Value; }
  int DockedLeft() const { return FDockedLeft; }
  void SetDockedLeft(int Value) { FDockedLeft = Value < 0 ? 0 : Value; }
  int DockedTop() const { return FDockedTop; }
  void SetDockedTop(int Value) { FDockedTop = Value < 0 ? 0 : Value; }
  int FloatLeft() const { return FFloatLeft; }
  void SetFloatLeft(int Value) { FFloatLeft = Value; }
  int FloatTop() const { return FFloatTop; }
  void SetFloatTop(int Value) { FFloatTop = Value; }
  int FloatClientWidth() const { return FFloatClientWidth; }
  void SetFloatClientWidth(int Value) { FFloatClientWidth = Value; }
  int FloatClientHeight() const { return FFloatClientHeight; }
  void SetFloatClientHeight(int Value) { FFloatClientHeight = Value; }
  bool OneOnRow() const { return FOneOnRow; }
  void SetOneOnRow(bool Value) { FOneOnRow = Value; }
  int Row() const { return FRow; }
  void SetRow(int Value) { FRow = Value < 0 ? 0 : Value; }
  TqvBarDockingStyles NotDocking() const { return FNotDocking; }
  void SetNotDocking(TqvBarDockingStyles Value) { FNotDocking = Value; }
  bool UseRecentItems() const;
  void SetUseRecentItems(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // Shows the bar floating with its window's top-left corner at TopLeft; a
  // docked bar leaves its dock first.
  void FloatAt(TPoint TopLeft);
  // Records where the bar's window now is; a manager's dock counts as none.
  void MoveToDock(TqvBarDockingStyle Style, TqvDockControl* Dock);
  // The window that shows the bar while it is visible.
  TqvDockableBarWindow* Control() const { return FControl; }
  // The window went with its dock.
  void ControlGone(const TqvDockableBarWindow* Window);
  // The manager's style changed: a docked window works its frame out
  // again, a floating one shows anew in the style's frame.
  void StyleChanged();
  // DockControl, else the manager's dock for DockingStyle; null while floating.
  TqvDockControl* DockControlOrManagerDock() const;
  // The dock is going: the bar forgets it, and a window in it goes.
  void DockGone(const TqvDockControl* Dock);

  bool AllowClose() const { return FAllowClose; }
  void SetAllowClose(bool Value);
  bool AllowCustomizing() const { return FAllowCustomizing; }
  void SetAllowCustomizing(bool Value) { FAllowCustomizing = Value; }
  bool AllowQuickCustomizing() const { return FAllowQuickCustomizing; }
  void SetAllowQuickCustomizing(bool Value);
  bool AllowReset() const { return FAllowReset; }
  void SetAllowReset(bool Value) { FAllowReset = Value; }
  TqvBarBorderStyle BorderStyle() const { return FBorderStyle; }
  // The window works its frame out again.
  void SetBorderStyle(TqvBarBorderStyle Value);
  // Left out of the lists of bars the user sees.
  bool Hidden() const { return FHidden; }
  void SetHidden(bool Value) { FHidden = Value; }
  // One bar of a manager at most is the main menu; it takes a whole row
  // and wraps.
  bool IsMainMenu() const { return FIsMainMenu; }
  void SetIsMainMenu(bool Value);
  // Cannot be cleared on the main-menu bar.
  bool MultiLine() const { return FMultiLine; }
  void SetMultiLine(bool Value);
  bool RotateWhenVertical() const { return FRotateWhenVertical; }
  void SetRotateWhenVertical(bool Value);
  bool ShowMark() const { return FShowMark; }
  void SetShowMark(bool Value);
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);
  // Grows to the next bar of its row.
  bool UseRestSpace() const { return FUseRestSpace; }
  void SetUseRestSpace(bool Value);
  // Docked alone on its row.
  bool WholeRow() const { return FWholeRow; }
  void SetWholeRow(bool Value);

  // A status-bar-like bar: borderless at the bottom.
  bool IsBorderlessBottom() const { return FBorderStyle == bbsNone && DockingStyle() == dsBottom; }
  bool ShowsSizeGrip() const;
  // The user may list and switch the bar.
  bool CanUserHide() const { return FAllowClose && !FIsMainMenu; }
  // The width and height a bar window adds to its client area docked in
  // Style, or floating for dsNone.
  int FrameSizeHorz(TqvBarDockingStyle Style) const;
  int FrameSizeVert(TqvBarDockingStyle Style) const;
  // Docked with a border: 2 pixels and the grip before the links; a
  // borderless bottom bar: 2 pixels on top and its size grip; floating:
  // the sizing frame and the small caption (with a margin outside the
  // flat look).
  TqvFrameInsets FrameInsets(TqvBarDockingStyle Style) const;

  // Hidden by AutoHideEmptyBars for having no available link.
  bool AutoHidden() const { return FAutoHidden; }
  void SetAutoHidden(bool Value) { FAutoHidden = Value; }
  bool UpdateLocked() const { return FUpdateLocked; }
  // Unlocking rebuilds the window only when something changed meanwhile:
  // a rebuild refused under the lock, or links that came or went.
  void SetUpdateLocked(bool Value);
  void DeferRebuild() { FRebuildDeferred = true; }
  // The manager's Loaded applies what the form held.
  void ApplyLoadedState();
  // The bar came from the form's design (only such a bar can be reset);
  // one the user made is not.
  bool FromForm() const { return FFromForm; }
  // Takes the links (all settings with the manager's UseFullReset) of the
  // bar at the same index in the owner form's stored description; whether
  // the bar shows stays as it is.
  void Reset();
  void ResetWithConfirmation();

  std::string DisplayName() const override { return FCaption; }

private:
  // Values read with the form wait for the manager's Loaded.
  bool Staging() const;
  std::string UniqueName(const std::string& Base) const;

  void FontChanged(TObject* Sender);
  void CopyResetLinks(TqvBar* Source, TqvBarManager* StoredManager);
  void RebuildWindow();
  // Makes the bar's window and puts it in its dock or where it floats.
  void ShowControl();
  void ShowFloating();
  bool MayShowFloating() const;
  // Lets the window store where it is, takes it out of its dock and frees it.
  void HideControl();
  // A shown bar's window goes and a new one shows in its place.
  void ShowControlAgain();

  bool OwnsDock(const TqvBarDockControl* Dock) const;
  void ApplyLoadedDocks();

  TqvDockableBarWindow* FControl = nullptr;
  TqvBarDockControl* FDockControl = nullptr;
  TqvBarDockControl* FDockedDockControl = nullptr;
  TqvBarDockControl* FLoadedDockControl = nullptr;
  // Set while SetDockControl and SetDockingStyle call each other.
  bool FDockChanging = false;

  TOwned<TqvBarItemLinks> FItemLinks;
  TqvBarOwnFont FOwnFont;
  bool FAllowClose = true;
  bool FAllowCustomizing = true;
  bool FAllowQuickCustomizing = true;
  bool FAllowReset = true;
  TqvBarBorderStyle FBorderStyle = bbsSingle;
  bool FHidden = false;
  bool FIsMainMenu = false;
  bool FMultiLine = false;
  bool FRotateWhenVertical = true;
  bool FShowMark = true;
  bool FSizeGrip = true;
  bool FUseRestSpace = false;
  bool FWholeRow = false;
  bool FAutoHidden = false;
  bool FFromForm = false;
  std::string FCaption;
  std::string FName;
  TqvBarDockingStyle FDockingStyle = dsNone;
  TqvBarDockingStyle FDockedDockingStyle = dsTop;
  TqvBarDockingStyle FLoadedDockingStyle = dsNone;
  int FDockedLeft = 0;
  int FDockedTop = 0;
  int FFloatLeft = 0;
  int FFloatTop = 0;
  int FFloatClientWidth = 0;
  int FFloatClientHeight = 0;
  bool FLoadedVisible = false;
  TqvBarDockingStyles FNotDocking;
  bool FOneOnRow = false;
  int FRow = 0;
  bool FUpdateLocked = false;
  bool FRebuildDeferred = false;
  bool FVisible = false;
};

class TqvBars : public TCollection {
  DECLARE_CLASS(TqvBars, TCollection)
public:
  // Makes the manager's four docks on its form.
  explicit TqvBars(TqvBarManager* ABarManager);
  ~TqvBars() override;

  TqvBarManager* BarManager() const { return FBarManager; }
  TqvBar* Items(int Index) const;
  TqvBar* Add();
  // While the manager applies what it read, a bar's setters stage nothing.
  bool Loading() const { return FLoading; }
  void SetLoading(bool Value) { FLoading = Value; }

  // The manager's dock on the side Style names; null for dsNone.
  TqvDockControl* ManagerDock(TqvBarDockingStyle Style) const;
  // A dock freed with its form is forgotten, and its bars forget it.
  void DockGone(const TqvDockControl* Dock);
  // Docks placed on the form, in the order they joined the manager.
  void AttachDock(TqvBarDockControl* Dock);
  const std::vector<TqvBarDockControl*>& PlacedDocks() const { return FPlacedDocks; }
  // Lays out every dock of the manager.
  void UpdateDocks();
  // Every dock takes the manager's dock colour and sunken border again.
  void ApplyDockLooks();
  TqvBarDrag* Drag() const { return FDrag.get(); }
  // The manager's four docks, made once the manager is complete: on a
  // form already shown they are sized, and so ask the manager, at once.
  void CreateManagerDocks();
  // Frees the bars, then the manager's docks, while the manager still
  // holds this list: the docks lay themselves out as they empty.
  void FreeBarsAndDocks();

private:
  // The manager's docks, then the placed ones.
  std::vector<TqvDockControl*> AllDocks() const;

  TqvBarManager* FBarManager;
  bool FLoading = false;
  // Indexed by docking style, dsLeft to dsBottom.
  TqvDockControl* FDocks[5] = {};
  std::vector<TqvBarDockControl*> FPlacedDocks;
  std::unique_ptr<TqvBarDrag> FDrag;
};
