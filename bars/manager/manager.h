#pragma once
// TqvBarManager: the one component per form that owns its bars, categories
// and groups and lists its items (which the form owns). Values read with the
// form are staged by the bars, links, items and categories and applied by
// the manager's Loaded in a fixed order.
// Unit qvBar.

#include <memory>
#include <string>
#include <vector>

#include "bars/types.h"
#include "platform/core/actions.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/scoped_value.h"
#include "platform/gfx/color.h"
#include "platform/gfx/gdi_object.h"
#include "platform/gfx/geometry.h"
#include "platform/win/types.h"

class TBitmap;
class TChangeLink;
class TControl;
class TCustomForm;
class TCustomImageList;
class TFont;
class TForm;
class TFiler;
class TqvBarManagerCategories;
class TqvBarPopupMenu;
class TqvBarPopupMenuLinks;
class TqvBarShadowStore;
class TqvMenuLinePictures;
class TqvCaptionSizes;
class TqvBars;
struct HELPINFO;
struct TMessage;

class TqvBarManager : public TComponent {
  DECLARE_CLASS(TqvBarManager, TComponent)
public:
  // Raises Exception (39004) when the owner is no form and (39003) when the
  // form has a manager already; nothing of it is then left in the global list.
  explicit TqvBarManager(TComponent* AOwner);
  ~TqvBarManager() override;
  void BeforeDestruction() override;
  // A form going without a window saves the layout here; one with a window
  // saves it when the window goes (FormWndProcHook).
  void Destroying() override;
  void Loaded() override;
  void SetName(const std::string& NewName) override;
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void ReadState(TReader* Reader) override;
  // The form property "DockControlHeights": the sizes of the four docks.
  void DefineProperties(TFiler* Filer) override;

  TCustomForm* OwnerForm() const { return FOwnerForm; }
  // One message of the owner form, before the form's window procedure sees
  // it (the call-window hook calls it).
  void FormWndProcHook(UINT Message, WPARAM WParam, LPARAM LParam);
  // The owner form is the active window (an MDI child: the active child),
  // as its activation messages said.
  bool FormActive() const { return FFormActive; }
  // Shows the floating bars over an active form that is not minimized, or
  // hides them when the form goes inactive while HideFloatingBarsWhenInactive
  // or Force holds, unless OtherWindow (the window activated in its place)
  // is the customization dialog or a window of the program outside its
  // forms. Not re-entered.
  void UpdateFloatingBars(bool Active, bool Force, HWND OtherWindow);
  // Shows (without activation, painted at once) or hides every floating
  // bar's window.
  void ShowFloatingBarWindows(bool Show);
  // Moves the floating bars into the work area of the monitor that holds
  // the owner form's centre.
  void KeepFloatingBarsOnScreen();
  // Closes the open chain of menus when it is this manager's.
  void HideAll();
  // The owner form's active MDI child changed: activated, maximized,
  // restored or gone.
  void MDIChildChange();
  // The popup-menu links of Control: a right click or the context-menu key
  // at Point (screen; (-1, -1) from the keyboard) in Window, and a shortcut.
  // True when a link took it.
  bool PopupFromLinks(TControl* Control, HWND Window, TPoint Point);
  bool ShortCutFromLinks(TControl* Control, TShortCut ShortCut);
  TqvBarPopupMenuLinks* PopupMenuLinks() const { return FPopupMenuLinks.get(); }
  void SetPopupMenuLinks(TqvBarPopupMenuLinks* Value);
  // The popup menus whose manager this is; those still alive go with it.
  int PopupMenuCount() const { return int(FPopupMenus.size()); }
  TqvBarPopupMenu* PopupMenus(int Index) const { return FPopupMenus[size_t(Index)]; }
  void AddPopupMenu(TqvBarPopupMenu* PopupMenu);
  void RemovePopupMenu(TqvBarPopupMenu* PopupMenu);

  TqvBars* Bars() const { return FBars.get(); }
  TqvBarManagerCategories* Categories() const { return FCategories.get(); }
  void SetCategories(TqvBarManagerCategories* Value);

  // Items: every item whose manager is this one, in registration order.
  int ItemCount() const { return int(FItems.size()); }
  TqvBarItem* Items(int Index) const;
  TqvBarItem* ItemByName(const std::string& Name) const;
  void AddItem(TqvBarItem* Item);
  void RemoveItem(TqvBarItem* Item);
  void MoveItem(int FromIndex, int ToIndex);
  void ExchangeItems(int Index1, int Index2);
  // The item's caption, category or visibility changed.
  void ItemChanged(TqvBarItem* Item);

  // Categories.
  TqvBarItemVisible CategoryItemsVisible(int Index) const;
  void SetCategoryItemsVisible(int Index, TqvBarItemVisible Value);
  bool CategoryVisible(int Index) const;
  void SetCategoryVisible(int Index, bool Value);
  int VisibleCategoryIndex(int N) const;
  void GetItemsByCategory(int Index, std::vector<TqvBarItem*>& List) const;
  void GetCommandsByCategory(int Index, std::vector<TqvBarItem*>& List) const;

  // Groups.
  int GroupCount() const { return int(FGroups.size()); }
  TqvBarGroup* Groups(int Index) const { return FGroups[size_t(Index)]; }
  void AddGroup(TqvBarGroup* Group);
  void RemoveGroup(TqvBarGroup* Group);
  TqvBarGroup* NewGroup();
  int IndexOfGroup(const TqvBarGroup* Group) const;
  void MoveGroup(TqvBarGroup* Group, int NewIndex);

  TqvBar* BarByCaption(const std::string& Caption) const;
  TqvBar* BarByName(const std::string& Name) const;

  bool IsFlat() const { return FStyle == bmsFlat; }
  bool IsCustomizing() const { return FIsCustomizing || IsDesigning(); }
  bool IsDesigning() const { return ComponentState().Contains(csDesigning); }
  bool IsDestroying() const { return ComponentState().Contains(csDestroying); }
  bool IsLoading() const { return ComponentState().Contains(csLoading); }
  bool IsPersonalized() const { return FStyle != bmsStandard && FMenusShowRecentItemsFirst; }
  bool CanReset() const { return FAllowReset && FFormReadings == 1; }
  // Customizing mode: the customization dialog opens with it and closes
  // with it, and every bar window shows its links again.
  void SetCustomizing(bool Value);
  // Adds the "&Customize..." command (a temporary item of ItemClass) to
  // Links when the manager may be customized.
  void AddCustomizeCommand(TqvBarItemLinks* Links, bool BeginGroup, const TMetaClass* ItemClass);
  // One check button per bar the user may hide, then the customize command.
  void FillToolbarsPopup(TqvBarItemLinks* Links);
  // The program may add links to the toolbars popup (OnShowToolbarsPopup).
  void DoShowToolbarsPopup(TqvBarItemLinks* Links);
  // And to a link's customizing popup (OnShowCustomizingPopup).
  void DoShowCustomizingPopup(TqvBarItemLinks* Links);
  // Drags Item (from Link, or in from the dialog's command list when Link
  // is null) until the button is released, Esc is pressed or the capture
  // is lost, and drops it where the pointer is.
  void DragItem(TqvBarItem* Item, TqvBarItemLink* Link);

  // Locks the docks' painting and the bars' layout; callers restore the
  // former value (TqvBarUpdateLock).
  bool UpdateLocked() const { return FLockUpdate; }
  void LockUpdate(bool Locked);
  // The new-link use count: 0 at 100 percent, else the smallest n >= 1 with
  // n * (100 - percent) div 100 > 0.
  int NewLinkUseCount() const { return FNewLinkUseCount; }
  // The link being dragged while customizing, for the separator hand-over.
  TqvBarItemLink* DragLink() const { return FDragLink; }
  void SetDragLink(TqvBarItemLink* Value) { FDragLink = Value; }
  // The item a press while customizing may drag, and then drags; null
  // while none is.
  TqvBarItem* DraggedItem() const { return FDraggedItem; }
  void SetDraggedItem(TqvBarItem* Value) { FDraggedItem = Value; }
  // DragItem's loop runs.
  bool DraggingItem() const { return FDraggingItem; }
  // The press (screen) a link drag started from, so that its distances
  // count from there; taking it forgets it, Otherwise without one.
  void SetDragPressPoint(TPoint Value) {
    FDragPressPoint = Value;
    FHasDragPressPoint = true;
  }
  TPoint TakeDragPressPoint(TPoint Otherwise) {
    const bool had = FHasDragPressPoint;
    FHasDragPressPoint = false;
    return had ? FDragPressPoint : Otherwise;
  }
  // The window that holds the capture while a bar or an item is dragged:
  // the customization dialog while it is open, else the owner form.
  HWND DragCaptureWindow() const;
  // The submenu window parked while one of its links is dragged; the drag
  // destroys it when it ends.
  HWND ParkedWindow() const { return FParkedWindow; }
  void SetParkedWindow(HWND Value) { FParkedWindow = Value; }
  // Set while a submenu is torn off into a floating bar: keys then reach
  // the drag instead of the open menu.
  bool Detaching() const { return FDetaching; }
  void SetDetaching(bool Value) { FDetaching = Value; }
  // True while the bars are rebuilt from the stored form, so Loaded reads
  // no stored layout.
  bool ResettingFromStoredForm() const { return FResettingFromStoredForm; }
  void SetResettingFromStoredForm(bool Value) { FResettingFromStoredForm = Value; }

  // Tells the owner form's designer that the form changed; at run time the
  // form's designer is the null one.
  void DesignerModified();
  virtual void DoClickItem(TqvBarItem* Item);
  virtual bool CanDock(TqvBar* Bar, TqvBarDockingStyle Style, TqvDockControl* DockControl);
  void DoItemLinkAdd(TqvBarItemLink* Link);
  void DoItemLinkChange(TqvBarItemLink* Link);
  void DoItemLinkDelete(TqvBarItemLink* Link);
  void DoBarAdd(TqvBar* Bar);
  void DoBarDelete(TqvBar* Bar);
  void DoBarVisibleChange(TqvBar* Bar);
  void DoBarBeforeReset(TqvBar* Bar);
  void DoBarAfterReset(TqvBar* Bar);
  void DoBarClose(TqvBar* Bar);
  // Not while the bars are read.
  void DoBarDockingStyleChange(TqvBar* Bar);

  // Layout storage. A path that is empty or names the registry's root does nothing.
  void SaveToRegistry(const std::string& Path);
  void LoadFromRegistry(const std::string& Path);
  // The same layout in an ini file, in sections that begin with the owner
  // form's name and the manager's name; an empty file name does nothing.
  void SaveToIniFile(const std::string& FileName);
  void LoadFromIniFile(const std::string& FileName);
  // The owner form's stored description with only its size and this
  // manager's block, read into a new form the caller frees; null without one.
  TForm* LoadStoredForm();
  // Asks, then gives the links the design's most-recently-used flags and order.
  void ResetUsageData();

  // Properties.
  bool AllowCallFromAnotherForm() const { return FAllowCallFromAnotherForm; }
  void SetAllowCallFromAnotherForm(bool Value) { FAllowCallFromAnotherForm = Value; }
  bool AllowReset() const { return FAllowReset; }
  void SetAllowReset(bool Value) { FAllowReset = Value; }
  bool AlwaysSaveText() const { return FAlwaysSaveText; }
  void SetAlwaysSaveText(bool Value) { FAlwaysSaveText = Value; }
  bool AutoHideEmptyBars() const { return FAutoHideEmptyBars; }
  void SetAutoHideEmptyBars(bool Value);
  int ButtonArrowWidth() const { return FButtonArrowWidth; }
  void SetButtonArrowWidth(int Value);
  int LargeButtonArrowWidth() const { return FLargeButtonArrowWidth; }
  void SetLargeButtonArrowWidth(int Value);
  // What an image list's images are drawn on before their transparent
  // colour (their bottom-left pixel) is taken out.
  TColor ImageListBkColor() const { return FImageListBkColor; }
  void SetImageListBkColor(TColor Value);
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }
  bool CanCustomize() const { return FCanCustomize; }
  void SetCanCustomize(bool Value) { FCanCustomize = Value; }
  bool AutoDockColor() const { return FAutoDockColor; }
  // Each of these makes every dock take its colour or border again.
  void SetAutoDockColor(bool Value);
  // The form's colour while AutoDockColor is on.
  TColor DockColor() const;
  void SetDockColor(TColor Value);
  bool SunkenBorder() const { return FSunkenBorder; }
  void SetSunkenBorder(bool Value);
  bool HideFloatingBarsWhenInactive() const { return FHideFloatingBarsWhenInactive; }
  // Shows or hides the floating bars at once for the form's activity.
  void SetHideFloatingBarsWhenInactive(bool Value);
  const std::string& IniFileName() const { return FIniFileName; }
  void SetIniFileName(const std::string& Value) { FIniFileName = Value; }
  bool LargeIcons() const { return FLargeIcons; }
  void SetLargeIcons(bool Value);
  TqvBarMenuAnimations MenuAnimations() const { return FMenuAnimations; }
  void SetMenuAnimations(TqvBarMenuAnimations Value);
  bool MenusShowRecentItemsFirst() const { return FMenusShowRecentItemsFirst; }
  void SetMenusShowRecentItemsFirst(bool Value);
  int MostRecentItemsPercents() const { return FMostRecentItemsPercents; }
  void SetMostRecentItemsPercents(int Value);
  TqvBarDockingStyles NotDocking() const { return FNotDocking; }
  void SetNotDocking(TqvBarDockingStyles Value) { FNotDocking = Value; }
  const std::string& RegistryPath() const { return FRegistryPath; }
  void SetRegistryPath(const std::string& Value) { FRegistryPath = Value; }
  bool ShowFullMenusAfterDelay() const { return FShowFullMenusAfterDelay; }
  void SetShowFullMenusAfterDelay(bool Value);
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ShowHintForDisabledItems() const { return FShowHintForDisabledItems; }
  void SetShowHintForDisabledItems(bool Value) { FShowHintForDisabledItems = Value; }
  bool ShowShortCutInHint() const { return FShowShortCutInHint; }
  void SetShowShortCutInHint(bool Value);
  bool StoreInIniFile() const { return FStoreInIniFile; }
  void SetStoreInIniFile(bool Value) { FStoreInIniFile = Value; }
  bool StoreInRegistry() const { return FStoreInRegistry; }
  void SetStoreInRegistry(bool Value) { FStoreInRegistry = Value; }
  bool StretchGlyphs() const { return FStretchGlyphs; }
  void SetStretchGlyphs(bool Value) { FStretchGlyphs = Value; }
  TqvBarManagerStyle Style() const { return FStyle; }
  void SetStyle(TqvBarManagerStyle Value);
  bool UseF10ForMenu() const { return FUseF10ForMenu; }
  void SetUseF10ForMenu(bool Value) { FUseF10ForMenu = Value; }
  bool UseFullReset() const { return FUseFullReset; }
  void SetUseFullReset(bool Value) { FUseFullReset = Value; }
  int WaitForDockingTime() const { return FWaitForDockingTime; }
  void SetWaitForDockingTime(int Value);
  // The customization dialog's Help button: shown on request, with this
  // glyph; each change reaches the open dialog at once.
  bool ShowHelpButton() const { return FShowHelpButton; }
  void SetShowHelpButton(bool Value);
  TBitmap* HelpButtonGlyph() const { return FHelpButtonGlyph.get(); }
  void SetHelpButtonGlyph(TBitmap* Value);
  // The dialog's Help button was clicked.
  virtual void DoHelpButtonClick();
  // A close button at the end of the main menu bar, drawn flat on request;
  // either change rebuilds the main menu bar's window.
  bool ShowCloseButton() const { return FShowCloseButton; }
  void SetShowCloseButton(bool Value);
  bool FlatCloseButton() const { return FFlatCloseButton; }
  void SetFlatCloseButton(bool Value);
  // MDI children's menus merge also while the child is not maximized.
  bool AlwaysMerge() const { return FAlwaysMerge; }
  void SetAlwaysMerge(bool Value) { FAlwaysMerge = Value; }
  // The bar whose IsMainMenu is set, none without.
  TqvBar* MainMenuBar() const;
  // The child the owner form's MDI client reports as active, none without.
  HWND ActiveMDIChild() const;

  // The item control that is selected (hot) in any of the manager's windows.
  TqvBarItemControl* SelectedItemControl() const { return FSelectedItemControl; }
  void SelectItemControl(TqvBarItemControl* Control);
  // A window's selection changed (Show) or its hint should go; Text is a
  // fixed text in place of the selected item's hint.
  void UpdateHint(bool Show, const std::string& Text);
  void ShowHintNow();

  // Drawing resources shared by the manager's windows.
  int GripOffset() const { return FGripOffset; }
  int GripSize() const { return FGripSize; }
  int SeparatorIndent() const { return FSeparatorIndent; }
  int GlyphSize() const { return FGlyphSize; }
  int ButtonWidth() const { return FButtonWidth; }
  int ButtonHeight() const { return FButtonHeight; }
  // The drop-down part of a button on a bar.
  int ArrowWidth() const { return FArrowWidth; }
  enum TFlatBrush { fbFrame, fbBackground, fbChecked, fbPressed, fbSelected };
  HBRUSH FlatBrush(TFlatBrush Kind) const { return FFlatBrushes[Kind]; }
  // Made again from the system colours when they change.
  void RefreshFlatBrushes();
  // The drop-shadow parts no window shows now, kept for the next.
  TqvBarShadowStore& ShadowStore() const { return *FShadowStore; }
  // The pictures of plain submenu lines, kept from one opening to the next.
  TqvMenuLinePictures& MenuLinePictures() const { return *FMenuLinePictures; }
  // The sizes of captions measured in the bars' fonts.
  TqvCaptionSizes& CaptionSizes() const { return *FCaptionSizes; }
  // A bar whose window the platform destroyed with the window it stood on
  // shows again once the posted request comes back, over the new window.
  void ShowBarAgainLater(TqvBar* Bar);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TCustomImageList* LargeImages() const { return FLargeImages; }
  void SetLargeImages(TCustomImageList* Value);
  TCustomImageList* HotImages() const { return FHotImages; }
  void SetHotImages(TCustomImageList* Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  // The menu lines' font, made from Font whenever it changes.
  HFONT MenuFontHandle() const { return FMenuFontHandle; }
  // The bars' font follows the menu font; assigning Font turns this off.
  bool UseSystemFont() const { return FUseSystemFont; }
  void SetUseSystemFont(bool Value);
  // The font's height follows the menu font.
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value);
  // The menu font changed (the settings-change message).
  void SystemFontChanged();

  TqvBarEvent OnBarAdd;
  TqvBarEvent OnBarAfterReset;
  TqvBarEvent OnBarBeforeReset;
  TqvBarEvent OnBarClose;
  TqvBarEvent OnBarDelete;
  TqvBarEvent OnBarDockingStyleChange;
  TqvBarVisibleChangeEvent OnBarVisibleChange;
  TNotifyEvent OnCloseButtonClick;
  TqvBarCanDockingEvent OnDocking;
  TNotifyEvent OnHelpButtonClick;
  TNotifyEvent OnHideCustomizingForm;
  TNotifyEvent OnShowCustomizingForm;
  TqvBarItemLinkEvent OnItemLinkAdd;
  TqvBarItemLinkEvent OnItemLinkChange;
  TqvBarItemLinkEvent OnItemLinkDelete;
  TqvBarMenuMergeEvent OnMenuMerge;
  TqvBarShowPopupEvent OnShowCustomizingPopup;
  TqvBarShowPopupEvent OnShowToolbarsPopup;
  TqvBarClickItemEvent OnClickItem;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // A selection leaving Old for Control drops Old's highlight.
  void LeaveSelectedRoot(TqvBarItemControl* Old, TqvBarItemControl* Control);
  // The hidden window's one request: show the bars lost with the window
  // they stood on, once it is back.
  friend class TqvBarItemDrag;
  void ShowAgainWndProc(TMessage& Message);
  // A toolbars-popup command: the customize command (Tag 1000) or a bar's
  // check button (Tag the bar's index).
  void ToolbarsPopupClick(TObject* Sender);
  // The desktop's colour, display and font changes, which the owner form
  // hears as every top-level window does.
  void DesktopChanged(UINT Message, WPARAM WParam);
  void FormActivated(WPARAM WParam, HWND OtherWindow);
  void HelpRequested(const HELPINFO& Info);
  void ShowBarsAgain();
  void CreateDrawingResources();
  void CalcImageMetrics();
  // The windows of the shown bars.
  std::vector<TCustomqvBarControl*> ShownBarWindows() const;
  // Every shown bar window lays its links out anew with the metrics.
  void RebuildBarWindows();
  void DeleteFlatBrushes();
  void FontChanged(TObject* Sender);
  void CreateHelpButtonGlyph();
  void HelpButtonGlyphChanged(TObject* Sender);
  void ImagesChanged(TObject* Sender);
  void SetImageList(TCustomImageList*& Field, TChangeLink* Link, TCustomImageList* Value);
  void ApplyStagedStates();
  std::string IniSectionPrefix() const;
  void LoadStoredLayout();
  // When the owner form's window goes with the form, before any of its items.
  void SaveStoredLayout();
  void HideEmptyBars(const std::vector<TqvBar*>& EmptyBefore, TqvBarItemVisible Value);
  // The main menu's buttons changed: its window drops a selection on it and rebuilds.
  void MainMenuButtonsChanged();
  // Merges (Activate) or unmerges Child's main menu and its system-menu item.
  void ChildChange(HWND Child, bool Activate, bool SkipMerge, bool KeepLocked);

  TCustomForm* FOwnerForm = nullptr;
  HWND FShowAgainWindow = nullptr;
  std::vector<TqvBar*> FBarsToShowAgain;
  TOwned<TqvBars> FBars;
  TOwned<TqvBarManagerCategories> FCategories;
  std::vector<TqvBarItem*> FItems;
  std::vector<TqvBarGroup*> FGroups;
  std::vector<TqvBarPopupMenu*> FPopupMenus;
  TOwned<TqvBarPopupMenuLinks> FPopupMenuLinks;
  TqvBarItemLink* FDragLink = nullptr;
  TqvBarItem* FDraggedItem = nullptr;
  bool FDraggingItem = false;
  TPoint FDragPressPoint;
  bool FHasDragPressPoint = false;
  HWND FParkedWindow = nullptr;
  bool FDetaching = false;
  int FFormReadings = 0;
  bool FIsCustomizing = false;
  bool FLockUpdate = false;
  bool FResettingFromStoredForm = false;
  int FNewLinkUseCount = 20;

  TqvBarItemControl* FSelectedItemControl = nullptr;
  int FGripOffset = 1;
  int FGripSize = 6;
  int FSeparatorIndent = 12;
  int FGlyphSize = 16;
  int FButtonWidth = 23;
  int FButtonHeight = 22;
  int FArrowWidth = 11;
  HBRUSH FFlatBrushes[5] = {};
  std::unique_ptr<TqvBarShadowStore> FShadowStore;
  std::unique_ptr<TqvMenuLinePictures> FMenuLinePictures;
  std::unique_ptr<TqvCaptionSizes> FCaptionSizes;
  TCustomImageList* FImages = nullptr;
  TCustomImageList* FLargeImages = nullptr;
  TCustomImageList* FHotImages = nullptr;
  TOwned<TChangeLink> FImagesLink;
  TOwned<TChangeLink> FLargeImagesLink;
  TOwned<TChangeLink> FHotImagesLink;
  TOwned<TFont> FFont;
  TOwned<TBitmap> FHelpButtonGlyph;
  bool FShowHelpButton = false;
  HFONT FMenuFontHandle = nullptr;
  bool FUseSystemFont = false;
  bool FScaled = true;
  bool FSettingSystemFont = false;

  bool FAllowCallFromAnotherForm = false;
  bool FAllowReset = true;
  bool FShowCloseButton = false;
  bool FFlatCloseButton = false;
  bool FAlwaysMerge = false;
  HWND FLastMDIChild = nullptr;
  bool FMDIChildMaximized = false;
  bool FChildMenuVisible = false;
  bool FAlwaysSaveText = false;
  bool FAutoDockColor = true;
  bool FAutoHideEmptyBars = false;
  int FButtonArrowWidth = 11;
  bool FCanCustomize = true;
  TColor FDockColor = clBtnFace;
  bool FSunkenBorder = false;
  bool FHideFloatingBarsWhenInactive = true;
  std::string FIniFileName;
  int FLargeButtonArrowWidth = 13;
  TColor FImageListBkColor = clFuchsia;
  int FHelpContext = 0;
  bool FLargeIcons = false;
  TqvBarMenuAnimations FMenuAnimations = maNone;
  bool FMenusShowRecentItemsFirst = true;
  int FMostRecentItemsPercents = 95;
  TqvBarDockingStyles FNotDocking;
  std::string FRegistryPath;
  bool FShowFullMenusAfterDelay = true;
  bool FShowHint = true;
  bool FShowHintForDisabledItems = true;
  bool FShowShortCutInHint = false;
  bool FStoreInIniFile = false;
  bool FStoreInRegistry = false;
  bool FStretchGlyphs = true;
  TqvBarManagerStyle FStyle = bmsEnhanced;
  bool FUseF10ForMenu = true;
  bool FUseFullReset = false;
  int FWaitForDockingTime = 21;

  bool FFormActive = false;
  bool FUpdatingFloatingBars = false;
};

// Saves the manager's update lock, locks, and puts the saved value back.
using TqvBarUpdateLock = TScopedFlag<TqvBarManager, &TqvBarManager::UpdateLocked, &TqvBarManager::LockUpdate>;

// The process's managers, in creation order.
namespace TqvBarManagerList {
int Count();
TqvBarManager* Items(int Index);
// The manager whose owner is Form, or null.
TqvBarManager* ByForm(const TComponent* Form);
// The first manager that is customizing or designing, or null.
TqvBarManager* Customizing();
}  // namespace TqvBarManagerList

TqvBarManager* BarManagerByForm(const TComponent* Form);
