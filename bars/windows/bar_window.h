#pragma once
// TqvBarControl: the window of one shown bar, the one the bars' unit makes
// for the docks. Docked, it is a child window of its dock control; floating,
// it is a popup owned by the manager's form with a small caption, a close
// button and a sizing frame. Each new dock sets both. It lays its links out
// in one line or in rows (bars/windows/bar_layout) and tells its bar where it stands.
// Unit qvBar.

#include <vector>

#include "bars/windows/floating_caption.h"
#include "bars/windows/bar_layout.h"
#include "bars/windows/bar_pictures.h"
#include "bars/windows/caption_buttons.h"
#include "bars/windows/link_window.h"
#include "bars/docking/dockable_window.h"
#include "bars/windows/link_geometry.h"
#include "platform/gfx/geometry.h"

class TqvBarEditControl;
class TqvBarQuickControl;

class TqvBarControl : public TCustomqvBarControl, public TqvDockableBarWindow {
  DECLARE_CLASS(TqvBarControl, TCustomqvBarControl)
public:
  // The window shows Bar's links; it is made hidden and floating.
  TqvBarControl(TqvBarManager* ABarManager, TqvBar* ABar);
  ~TqvBarControl() override;

  bool IsDockedBar() const override { return FDockingStyle != dsNone; }
  // The style the links are laid out for; a new dock sets it.
  TqvBarDockingStyle DockingStyle() const override { return FDockingStyle; }
  void SetDockingStyle(TqvBarDockingStyle Value);
  // Docked on a left or right dock; on a top or bottom dock.
  bool Vertical() const { return FDockingStyle == dsLeft || FDockingStyle == dsRight; }
  bool Horizontal() const { return FDockingStyle == dsTop || FDockingStyle == dsBottom; }
  // Floating windows and multi-line bars break their links into rows.
  bool CanWrap() const { return CanWrap(FDockingStyle); }
  bool CanWrap(TqvBarDockingStyle Style) const;
  // Its captions run downwards on a left or right dock.
  bool IsRotated() const override;
  bool IsMainMenu() const override;

  // What the docks measure, in the window's current style.
  TWinControl* Window() override { return this; }
  int MinLength(bool Vertical) override;
  int LineLength(bool Vertical) override;
  int LineThickness(bool Vertical) override;
  TSize SizeForLength(int Length, bool Vertical) override;
  TSize FloatingSize() override;
  void SetDragging(bool Value) override;

  // Layout and sizing (bars/windows/bar_window_size.cpp).
  bool MarkExists() const override;
  int BeginGroupSize() const;
  void CalcItemRects();
  TSize CalcSizeForWidth(TqvBarDockingStyle Style, int Width);
  TSize CalcSizeForHeight(TqvBarDockingStyle Style, int Height);
  // The window's size with its frame for Style.
  TSize CalcSize(TqvBarDockingStyle Style);
  int MaxItemWidth(TqvBarDockingStyle Style);
  int MaxItemHeight(TqvBarDockingStyle Style);
  int CalcLineWidth(TqvBarDockingStyle Style);
  int CalcLineHeight(TqvBarDockingStyle Style);
  // The mark's client rectangle; floating, its place in the caption in
  // window coordinates.
  TRect GetMarkRect() const;

  // The main menu's caption buttons (bars/windows/bar_window_caption_buttons.cpp):
  // the active MDI child's minimize, restore and close while it is
  // maximized with a system menu, else the manager's lone close button.
  bool ShowsMDIButtons() const;
  bool ShowsCloseButton() const;
  // The buttons' block along and across the line; 0 without buttons.
  int CaptionButtonWidth() const;
  int CaptionButtonHeight() const;
  // As laid out in the client area, with the child's greyed commands.
  std::vector<TqvCaptionButton> CaptionButtons() const;

  // The keyboard menu: Alt or F10 on the main menu, or a press on a bar.
  bool EnterMenuMode(TqvBarItemControl* Control) override;
  // Leaves menu mode: the bar under the pointer hot-tracks again, and the
  // window that had the focus gets it back.
  void ExitMenuMode();
  bool InMenuMode() const { return FMenuMode; }
  // A submenu of this bar opened from the keyboard: a further press leaves
  // menu mode, and selecting another sub item opens its submenu too.
  void MarkOpenedFromKeyboard() {
    FMenuToggle = true;
    FDropDownMode = true;
  }
  // A press in menu mode, or Enter, Up or Down on a sub item, opened a
  // submenu: selecting another sub item opens its submenu too, until the
  // menus close.
  bool IsDropDownMode() const override { return FDropDownMode; }
  void SetDropDownMode(bool Value) override { FDropDownMode = Value; }
  void SetActiveMode(bool Value) override;
  void HideAll() override;
  // Moving along an open menu bar opens each control it selects.
  void SelectItem(TqvBarItemControl* Control) override;

  // The mark: 0 normal, 1 hot, 2 open. Open, the quick customization
  // window shows beside it (bars/windows/more_buttons_mark.cpp).
  void SetMarkState(int State) override;
  TRect MarkScreenRect() const;
  // The quick window went without the mark (its bar went first).
  void QuickControlGone(const TqvBarQuickControl* Window);
  // The press under way closed the quick window: it does not open it again.
  void TakeMarkPress() { FMarkPressTaken = true; }

  void RebuildBar() override;
  void RecalcFrame() override;
  // A borderless bottom bar in the form's bottom-right corner shows a
  // size grip, as found at the last frame calculation; the grip's
  // rectangle in window coordinates, empty without one.
  bool SizeGripShown() const { return FSizeGripShown; }
  TRect SizeGripRect() const;

  // Painting (bars/windows/bar_window_paint.cpp).
  void RepaintItem(TqvBarItemControl* Control) override;
  // The shown links as laid out, in the order of the shown links.
  std::vector<TqvPlacedLink> PlacedLinks() const;
  TqvLinkGeometry LinkGeometry() const;
  // Where a link dragged while customizing would drop at a client point;
  // Index counts the shown links.
  TqvDropPos FindDropPos(TPoint Point) const;
  TqvDropTarget DropTargetAt(TPoint Point) const override;
  // At design time, or while the bar allows it.
  bool CanCustomizeLinks() const override;
  // The bar's own font when it has one.
  HFONT ItemFont() const override;
  // The band before the client area a docked bordered bar is dragged by,
  // in window coordinates; empty otherwise.
  TRect GetGripRect() const;

  // The non-client side (bars/windows/bar_window_frame.cpp). The part of the
  // window the last hit test found: HTCAPTION for what drags the bar,
  // HTCLOSE, a sizing edge, or HTCLIENT.
  int LastHitTest() const { return FLastHitTest; }
  // The floating close button: 0 normal, 1 hot, 2 pressed.
  int CloseButtonState() const { return FCloseButtonState; }
  TqvBarCaptionLayout CaptionLayout() const;
  // A docked bar floats; a floating one docks where it last docked, or in
  // a new last row of the top dock.
  void ToggleDocking();

protected:
  void Paint() override;
  TPoint ReshapedGrabOffset(TqvBarDockingStyle Style) override;
  void DockChanged() override;
  void LinksPlaced() override { CalcItemRects(); }
  void CreateParams(TCreateParams& Params) override;
  bool IsLastLink(const TqvBarItemControl* Control) const override;
  bool IsVertical() const override { return Vertical(); }
  void LeftButtonDown(TPoint Point) override;
  void LeftButtonUp(TPoint Point) override;
  void RightButtonDown(TPoint Point) override;
  void MouseMoved(TPoint Point) override;
  // In menu mode the selection stays for the keyboard.
  void MouseLeft() override;
  bool HandleMenuKey(WORD& Key, TShiftState Shift) override;
  void WndProc(TMessage& Message) override;
  // A floating window's outer frame, filled to the client area.
  void PaintFloatingBorder(HDC DC);

private:
  // The frame's messages; true when handled.
  bool HandleFrameMessage(TMessage& Message);
  void CalcFrame(TMessage& Message);
  int HitTest(TPoint ScreenPoint);
  // The client area as it stands, in window coordinates.
  TRect ClientInWindow() const;
  int ClientHitArea(TPoint Point) const;
  void FramePressed(TPoint Point);
  void TrackCloseButton();
  void GiveFocusBack();
  void ActivateOwnerForm();
  void SetCloseButtonState(int State);
  void CloseBar();
  void FrameChanged();
  // A press on the size grip sizes the top-level window from its corner.
  void SizeFormFromCorner(LPARAM ScreenPoint);
  void RepaintFrame();
  // Floating only (bars/windows/floating_frame_paint.cpp).
  void PaintFloatingFrame(HDC DC);

  static constexpr uintptr_t MarkTimerId = 1;
  void KillMarkTimer();
  void StopMarkTimer();
  void MarkTimerTick();
  void RepaintMark();
  void ShowAgainWhenLost();
  // In the enhanced and flat styles a press on the mark opens or closes
  // the quick customization window.
  bool PressesMark(TPoint Point) const;
  void ToggleQuickCustomization();
  void ShowQuickControl();
  void FreeQuickControl();
  // The open mark's frame leaves out the strip the quick window joins.
  void FillQuickJoint(HDC DC, const TRect& Mark, TPoint DCOrigin) const;

  // Docked only: the frame with its grip, outside the client area.
  void PaintDockedFrame();
  TqvBarLook Look() const;
  void PaintLink(HDC DC, TqvBarItemControl* Control);

  // A press on a caption button holds the capture until the release, which
  // runs the button only over it; true when Point was on an enabled button.
  bool PressCaptionButton(TPoint Point);
  int CaptionButtonAt(TPoint Point) const;
  void RunCaptionButton(TqvCaptionButtonKind Kind);
  void PaintCaptionButtons(HDC DC, std::vector<TRect>& Painted);
  TSize CaptionButtonsBlock() const;

  // Sizing an edit link's width while customizing
  // (bars/windows/bar_window_edit_sizing.cpp).
  TqvBarEditControl* SizableEdit() const;
  // Over a band at either end of the selected edit link: armed.
  bool ArmEditSizing(TPoint Point);
  bool ChooseCursor(TMessage& Message);
  void BeginEditSizing();
  void FollowEditSizing(TPoint Point);
  void FinishEditSizing();
  void CancelEditSizing();
  TRect EditSizingFrame() const;
  void DrawEditSizingFrame();
  void EraseEditSizingFrame();

  // Floating only: sizing, its bounds and the work-area clamp.
  bool HandleFloatingMessage(TMessage& Message);
  void SnapSizingRect(int Edge, TRect& Rect);

  // The shown links measured for Style, creating missing controls.
  std::vector<TqvBarLayoutLink> MeasureLinks(TqvBarDockingStyle Style, bool AllVisible);
  // Breaks the links into rows no longer than Length and gives the size.
  TSize PlanRows(TqvBarDockingStyle Style, bool ReserveMark, int Length, TSize Size);
  // The most recently used links that fit into Length on one line.
  TSize FitRecentLinks(TqvBarDockingStyle Style, int Length, TSize Size);
  int WidestLink(TqvBarDockingStyle Style, bool Height);
  int MostRecentLink(TqvBarDockingStyle Style, bool Height);
  int LinksEndToEnd(TqvBarDockingStyle Style, bool Height);
  int DockClientLength(bool Height) const;

  std::vector<const TqvBarItemLink*> FRowStarts;
  TRect FCaptionButtonBlock;
  TqvBarDockingStyle FDockingStyle = dsNone;
  bool FMenuMode = false;
  // The window focused when menu mode began.
  HWND FFocusBeforeMenu = nullptr;
  bool FDropDownMode = false;
  uintptr_t FMarkTimer = 0;
  TqvBarQuickControl* FQuickControl = nullptr;
  bool FMarkPressTaken = false;
  // Menu mode came from a press: a further press leaves it.
  bool FMenuToggle = false;
  // The window's size when its drag started.
  TSize FGrabSize;
  int FLastHitTest = 0;
  // The pointer is on the left or right band of the selected edit link.
  bool FSizingEdit = false;
  bool FSizeFromRight = false;
  // The width being sized, and the frame showing it as drawn.
  int FEditWidth = 0;
  TRect FDrawnSizingFrame;
  bool FSizeGripShown = false;
  int FCloseButtonState = 0;
};
