#pragma once
// TControl: a visible component placed on a parent window control. It keeps
// its bounds, alignment, colour, font, hint and cursor, turns the messages it
// receives into the virtual input methods and the On* events, and takes part
// in dragging. A windowless control (TGraphicControl) is painted and fed with
// mouse messages by its parent.
//
// Messages: Perform hands a message to WndProc, which may look at it before
// Dispatch finds the handler of the most derived class that has one. A class
// handles messages by overriding Dispatch with a switch over its own message
// numbers and calling inherited::Dispatch for the rest; inside a handler,
// inherited::Dispatch(Message) is the inherited handling of that message.
// Whatever no class handles goes to DefaultHandler.

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/controls/control_messages.h"
#include "platform/controls/cursors.h"
#include "platform/controls/shift_state.h"
#include "platform/core/component.h"
#include "platform/core/events.h"
#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

class TBasicAction;
class TControl;
class TControlActionLink;
class TCustomForm;
class TDragDockObject;
class TDragImageList;
class TDragObject;
class TFont;
class TPopupMenu;
class TSizeConstraints;
class TWinControl;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;

enum TControlStyleItem {
  csAcceptsControls, csCaptureMouse, csDesignInteractive, csClickEvents, csFramed, csSetCaption,
  csOpaque, csDoubleClicks, csFixedWidth, csFixedHeight, csNoDesignVisible, csReplicatable,
  csNoStdEvents, csDisplayDragImage, csReflector, csActionClient, csMenuEvents
};
using TControlStyle = TSet<TControlStyleItem>;

enum TControlStateItem {
  csLButtonDown, csClicked, csPalette, csReadingState, csAlignmentNeeded, csFocusing, csCreating,
  csPaintCopy, csCustomPaint, csDestroyingHandle, csDocking
};
using TControlState = TSet<TControlStateItem>;

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, WORD& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char32_t& Key)>;
using TDragOverEvent =
    TEvent<void(TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept)>;
using TDragDropEvent = TEvent<void(TObject* Sender, TObject* Source, int X, int Y)>;
using TStartDragEvent = TEvent<void(TObject* Sender, TDragObject*& DragObject)>;
using TEndDragEvent = TEvent<void(TObject* Sender, TObject* Target, int X, int Y)>;
using TStartDockEvent = TEvent<void(TObject* Sender, TDragDockObject*& DragObject)>;
using TEndDockEvent = TEndDragEvent;
using TContextPopupEvent = TEvent<void(TObject* Sender, TPoint MousePos, bool& Handled)>;

struct TEnumInfo;
extern const TEnumInfo AlignInfo;
extern const TEnumInfo AnchorKindInfo;
extern const TEnumInfo DragModeInfo;

// The menus show a control's popup menu through this service
// (control_services.h); false when nothing was shown. Screen point (-1, -1)
// asks for the keyboard position.
using TShowPopupMenuProc = bool (*)(TComponent* PopupMenu, TControl* Control, TPoint ScreenPoint);

class TControl : public TComponent {
  DECLARE_CLASS(TControl, TComponent)
public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // Parent and place.
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  int Left() const { return FLeft; }
  void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  int Top() const { return FTop; }
  void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  int Width() const { return FWidth; }
  void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  int Height() const { return FHeight; }
  void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  // Applies the constraints, then moves and sizes the control (its window
  // too), realigns the parent and fires OnResize when the size changed.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  // The client area in client coordinates; a window control's lies inside
  // its frame.
  TRect ClientRect() const { return GetClientRect(); }
  int ClientWidth() const { return ClientRect().Width(); }
  void SetClientWidth(int Value);
  int ClientHeight() const { return ClientRect().Height(); }
  void SetClientHeight(int Value);
  void SetClientSize(int AWidth, int AHeight);
  // The screen position of the client area's top-left corner.
  TPoint ClientOrigin() const { return GetClientOrigin(); }
  TPoint ClientToScreen(TPoint Point) const;
  TPoint ScreenToClient(TPoint Point) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  TSizeConstraints* Constraints() const { return FConstraints.get(); }
  void SetConstraints(TSizeConstraints* Value);
  bool AutoSize() const { return FAutoSize; }
  virtual void SetAutoSize(bool Value);

  // Visibility and state.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show();
  void Hide();
  // Visible and on a showing parent.
  virtual bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  TControlState ControlState() const { return FControlState; }
  void SetControlState(TControlState Value) { FControlState = Value; }
  TControlStyle ControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

  // Looks, with the parent's values taken while the Parent* flags are set.
  TColor Color() const { return FColor; }
  void SetColor(TColor Value);
  bool ParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* Font() const { return FFont.get(); }
  void SetFont(TFont* Value);
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool Value);
  bool ParentCtl3D() const { return FParentCtl3D; }
  void SetParentCtl3D(bool Value);
  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor Value);

  // Text: the window text of a window control, a plain field otherwise.
  std::string Text() const;
  void SetText(const std::string& Value);
  std::string Caption() const { return Text(); }
  void SetCaption(const std::string& Value) { SetText(Value); }

  // Hints.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value) { FHint = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool ParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  int HelpContext() const { return FHelpContext; }
  void SetHelpContext(int Value) { FHelpContext = Value; }

  // The popup menu (a component of the menus); the control's own or, when
  // it has none, its nearest parent's is shown on a context-menu request.
  template <class M = TPopupMenu>
  M* PopupMenu() const {
    return static_cast<M*>(FPopupMenu);
  }
  template <class M = TPopupMenu>
  void SetPopupMenu(M* Value) {
    SetPopupMenuComponent(Value);
  }
  // Accepts only components of the registered class TPopupMenu.
  void SetPopupMenuComponent(TComponent* Value);
  TComponent* PopupMenuComponent() const { return FPopupMenu; }

  // Dragging.
  TDragMode DragMode() const { return FDragMode; }
  virtual void SetDragMode(TDragMode Value) { FDragMode = Value; }
  TCursor DragCursor() const { return FDragCursor; }
  void SetDragCursor(TCursor Value) { FDragCursor = Value; }
  // Starts dragging this control: at once, or once the pointer has moved
  // Threshold pixels (negative: the system's drag distance).
  void BeginDrag(bool Immediate, int Threshold = -1);
  bool Dragging() const;
  void EndDrag(bool Drop);
  // Drops Source here: fires OnDragDrop.
  virtual void DragDrop(TObject* Source, int X, int Y);

  // Actions.
  TBasicAction* Action() const;
  void SetAction(TBasicAction* Value);
  virtual bool ExecuteAction(TBasicAction* Action);
  virtual bool UpdateAction(TBasicAction* Action);
  // Updates the control's action (idle time).
  virtual void InitiateAction();

  // Painting.
  virtual void Invalidate();
  virtual void Update();
  virtual void Repaint();
  void Refresh() { Repaint(); }
  void BringToFront();
  void SendToBack();

  // Messages.
  LRESULT Perform(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  virtual void WndProc(TMessage& Message);
  virtual void Dispatch(TMessage& Message);
  virtual void DefaultHandler(TMessage& Message);

  // The mouse capture (a windowless control holds it through its parent).
  bool MouseCapture() const;
  void SetMouseCapture(bool Value);

  // Multiplies bounds and font by M / D (form scaling).
  virtual void ChangeScale(int M, int D);

  // Streaming: a control is written inside its parent.
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  // After its own properties, a control read from a form takes its parent's
  // colour, font, hint and 3D settings where its Parent* flags ask.
  void ReadState(TReader* Reader) override;
  void Loaded() override;

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TDragOverEvent OnDragOver;
  TDragDropEvent OnDragDrop;
  TStartDragEvent OnStartDrag;
  TEndDragEvent OnEndDrag;
  TStartDockEvent OnStartDock;
  TEndDockEvent OnEndDock;
  TNotifyEvent OnResize;
  TContextPopupEvent OnContextPopup;

protected:
  // Input.
  virtual void Click();
  virtual void DblClick();
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  virtual TComponent* GetPopupMenuComponent() const;

  // Dragging, from the drag manager.
  friend class TDragManager;
  friend class TDragControlObject;
  virtual void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept);
  virtual void DoStartDrag(TDragObject*& DragObject);
  virtual void DoEndDrag(TObject* Target, int X, int Y);
  virtual void DragCanceled();
  // Fires OnDragOver; Accept starts false when nobody handles it.
  bool DoDragOver(TObject* Source, int X, int Y, TDragState State);
  // The images that follow the pointer while this control is dragged; a
  // control with csDisplayDragImage shows them while dragged over.
  virtual TDragImageList* GetDragImages() { return nullptr; }
  // Docking: fire OnStartDock and OnEndDock for a control that docks.
  virtual void DoStartDock(TDragObject*& DragObject);
  virtual void DoEndDock(TObject* Target, int X, int Y);

  // Geometry hooks.
  virtual TRect GetClientRect() const;
  virtual TPoint GetClientOrigin() const;
  virtual void Resize();
  virtual void RequestAlign();
  virtual bool CanResize(int& NewWidth, int& NewHeight);
  virtual bool CanAutoSize(int& NewWidth, int& NewHeight);
  // Sizes an auto-sized control to what CanAutoSize answers.
  virtual void AdjustSize();
  virtual void VisibleChanging() {}
  virtual void Changed();
  virtual void SetZOrder(bool TopMost);

  // Text held by a windowless control.
  virtual std::string GetText() const;
  virtual void SetTextValue(const std::string& Value);

  // Actions.
  virtual void ActionChange(TObject* Sender, bool CheckDefaults);
  virtual TControlActionLink* CreateActionLink();
  TControlActionLink* ActionLink() const { return FActionLink.get(); }

  void Notification(TComponent* AComponent, TOperation Operation) override;

  // The parent's values taken over.
  virtual void FontChanged(TObject* Sender);
  void ConstraintsChanged(TObject* Sender);

  // Message handlers.
  virtual void WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double);
  virtual void WMMouseMove(TMessage& Message);
  virtual void WMContextMenu(TMessage& Message);
  virtual void WMSetText(TMessage& Message);
  virtual void WMGetText(TMessage& Message);
  virtual void CMEnabledChanged(TMessage& Message);
  virtual void CMVisibleChanged(TMessage& Message);
  virtual void CMColorChanged(TMessage& Message);
  virtual void CMFontChanged(TMessage& Message);
  virtual void CMParentColorChanged(TMessage& Message);
  virtual void CMParentFontChanged(TMessage& Message);
  virtual void CMParentCtl3DChanged(TMessage& Message);
  virtual void CMParentShowHintChanged(TMessage& Message);
  virtual void CMHitTest(TMessage& Message);
  virtual void CMMouseEnter(TMessage& Message);
  virtual void CMMouseLeave(TMessage& Message);
  virtual void CMHintShow(TMessage& Message);
  virtual void CMDrag(TMessage& Message);

private:
  friend class TWinControl;

  void UpdateBoundsFields(int ALeft, int ATop, int AWidth, int AHeight);
  // Takes the parent's colour, font, hint and 3D settings where the
  // Parent* flags ask.
  void TakeParentLooks();
  // The size SetBounds takes: the current one when CanResize refuses, else
  // the proposed one within the constraints.
  void CheckNewSize(int& AWidth, int& AHeight);
  void BeginAutoDrag();
  // Anchors: where the control stood in its parent when last placed by
  // hand, to follow the parent's edges when it is resized.
  void UpdateAnchorRules();
  void ApplyAnchorRules(TSize ParentSize);
  // Tells the forms up the parent chain that a press starts here (menus
  // and popups close on CM_CANCELMODE).
  void SendCancelMode(TControl* Sender);
  TMethod ActionOnExecute() const;

  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors = {akLeft, akTop};
  TPoint FAnchorRules;
  TSize FOriginalParentSize;
  bool FAnchorMove = false;
  TOwned<TSizeConstraints> FConstraints;
  bool FAutoSize = false;
  bool FVisible = true;
  bool FEnabled = true;
  TControlState FControlState;
  TControlStyle FControlStyle;
  TColor FColor = clWindow;
  bool FParentColor = true;
  TOwned<TFont> FFont;
  bool FParentFont = true;
  bool FCtl3D = true;
  bool FParentCtl3D = true;
  TCursor FCursor = crDefault;
  std::string FText;
  std::string FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  int FHelpContext = 0;
  TComponent* FPopupMenu = nullptr;
  TDragMode FDragMode = dmManual;
  TCursor FDragCursor = crDrag;
  TOwned<TControlActionLink> FActionLink;
};

// The form a control sits on (the control itself when it is a form), or null.
TCustomForm* GetParentForm(const TControl* Control);

// The control holding the mouse capture: a window control, or a windowless
// one through its parent's window.
TControl* GetCaptureControl();
void SetCaptureControl(TControl* Control);
