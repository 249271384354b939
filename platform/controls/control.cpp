/*
 * Provides the base behaviour of every control: bounds checked by CanResize and the size
 * constraints, anchoring against the parent's client size, visibility, looks inherited from the
 * parent, text, mouse handling, dragging and actions. Messages sent with Perform go through
 * WndProc, which first feeds mouse moves to the hint machinery and starts automatic drags.
 * Dispatch then hands each message to its handler, and unknown ones reach DefaultHandler, which
 * serves the text messages from FText. Looks follow the parent through CM_PARENT* messages guarded
 * by the Parent* flags. Handlers that run user events keep a weak reference and stop once the
 * control has been freed.
 */
#include "platform/controls/control.h"

#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/control_action_link.h"
#include "platform/controls/control_services.h"
#include "platform/controls/drag_manager.h"
#include "platform/controls/form.h"
#include "platform/controls/screen.h"
#include "platform/controls/size_constraints.h"
#include "platform/controls/win_control.h"
#include "platform/core/action_client.h"
#include "platform/core/actions.h"
#include "platform/core/numbers.h"
#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/font.h"
#include "platform/win/coordinates.h"
#include "platform/win/cursor.h"
#include "platform/win/message_codes.h"
#include "platform/win/focus.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"

// These name tables give the enumerations' values as text, in the order of their values.
const TEnumInfo AlignInfo{"alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient"};
const TEnumInfo AnchorKindInfo{"akLeft", "akTop", "akRight", "akBottom"};
const TEnumInfo DragModeInfo{"dmManual", "dmAutomatic"};

TControl::TControl(TComponent* AOwner)
    : TComponent(AOwner), FConstraints(new TSizeConstraints(this)), FFont(new TFont()) {
  // By default a control captures the mouse while the left button is down, produces clicks and
  // double clicks, and shows its text as its caption.
  FControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  // Font and constraint changes come back to the control through these handlers. A font change
  // ends font inheritance, and a constraint change reapplies the bounds.
  FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
  FConstraints->OnChange = TNotifyEvent(this, &TControl::ConstraintsChanged);
}

TControl::~TControl() {
  // Every manager holding a pointer to the control is told first. This way, the work that follows
  // cannot reach a half-destroyed control through them.
  DragManager().ControlDestroyed(this);
  if (Application) Application->ControlDestroyed(this);
  if (Screen) Screen->ControlDestroyed(this);
  if (GetCaptureControl() == this) SetCaptureControl(nullptr);
  // Detaching from the parent removes the control from its parent's list, before the font and
  // constraints it owns are freed.
  SetParent(nullptr);
  FActionLink.reset();
  FFont.reset();
  FConstraints.reset();
  // Its owned components go after this, in the component's destructor:
  // whoever they tell must see the control gone already.
  TLifeAnchor::EndLife(this);
}

// --- parent and place ---------------------------------------------------------

void TControl::SetParent(TWinControl* AParent) {
  if (FParent == AParent) return;
  // Making a control its own parent throws; deeper cycles are not checked here.
  if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
  if (FParent) FParent->RemoveControl(this);
  if (AParent) AParent->InsertControl(this);
  UpdateAnchorRules();
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  if (auto* parent = dynamic_cast<TWinControl*>(Value)) SetParent(parent);
}

void TControl::ReadState(TReader* Reader) {
  // csReadingState marks the control while its properties are being streamed in.
  FControlState += csReadingState;
  TComponent::ReadState(Reader);
  FControlState -= csReadingState;
  // Once everything is read, the parent's looks are requested. Each handler returns early unless
  // the streamed Parent* flag asks for inheritance.
  if (FParent) TakeParentLooks();
}

void TControl::TakeParentLooks() {
  Perform(CM_PARENTCOLORCHANGED);
  Perform(CM_PARENTFONTCHANGED);
  Perform(CM_PARENTSHOWHINTCHANGED);
  Perform(CM_PARENTCTL3DCHANGED);
}

void TControl::Loaded() {
  TComponent::Loaded();
  // During loading, UpdateAnchorRules returns at once, so the rules are first recorded here.
  // ActionChange with CheckDefaults keeps any property the stream already set.
  UpdateAnchorRules();
  if (Action()) ActionChange(Action(), true);
}

void TControl::CheckNewSize(int& AWidth, int& AHeight) {
  // When CanResize refuses, the current size is kept; otherwise the constraints clamp the
  // requested size.
  if (CanResize(AWidth, AHeight)) FConstraints->Apply(AWidth, AHeight);
  else {
    AWidth = FWidth;
    AHeight = FHeight;
  }
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  CheckNewSize(AWidth, AHeight);
  // A change that the constraints undo leaves the control untouched, with no repaint or align.
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool resized = AWidth != FWidth || AHeight != FHeight;
  // The old rectangle is invalidated before the fields change and the new one after, so both the
  // uncovered area and the new area repaint.
  Invalidate();
  UpdateBoundsFields(ALeft, ATop, AWidth, AHeight);
  Invalidate();
  UpdateAnchorRules();
  RequestAlign();
  // Resize, and with it OnResize, runs only when the size changed, and never while loading.
  if (resized && !ComponentState().Contains(csLoading)) Resize();
}

void TControl::UpdateBoundsFields(int ALeft, int ATop, int AWidth, int AHeight) {
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
}

bool TControl::CanResize(int& NewWidth, int& NewHeight) { return true; }

bool TControl::CanAutoSize(int& NewWidth, int& NewHeight) { return true; }

void TControl::AdjustSize() {
  int w = FWidth, h = FHeight;
  // CanAutoSize may change w and h to the size the control wants; a refusal leaves the bounds
  // alone.
  if (CanAutoSize(w, h)) SetBounds(FLeft, FTop, w, h);
}

void TControl::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  if (Value) AdjustSize();
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

void TControl::RequestAlign() {
  // The parent realigns its children, which may move this control again.
  if (FParent) FParent->AlignControl(this);
}

void TControl::Changed() { Perform(CM_CHANGED, 0, PackRecord<CM_CHANGED>(this)); }

TRect TControl::GetClientRect() const { return Rect(0, 0, FWidth, FHeight); }

TPoint TControl::GetClientOrigin() const {
  // A control without a parent takes its own left and top as its screen origin. Otherwise, offsets
  // add up the parent chain: a parent client origin of (100, 50) and a left/top of (10, 20) give
  // (110, 70).
  if (!FParent) return {FLeft, FTop};
  TPoint origin = FParent->ClientOrigin();
  return {origin.X + FLeft, origin.Y + FTop};
}

TPoint TControl::ClientToScreen(TPoint Point) const {
  TPoint origin = ClientOrigin();
  return {Point.X + origin.X, Point.Y + origin.Y};
}

TPoint TControl::ScreenToClient(TPoint Point) const {
  TPoint origin = ClientOrigin();
  return {Point.X - origin.X, Point.Y - origin.Y};
}

void TControl::SetClientSize(int AWidth, int AHeight) {
  // A top-level window's frame is known once the window exists.
  if (auto* window = dynamic_cast<TWinControl*>(this); window && !FParent) window->HandleNeeded();
  TRect client = ClientRect();
  // The frame is the difference between the outer and client size. For example, a width of 200
  // with a client width of 184 leaves 16, so asking for a client width of 300 sets a width of 316.
  SetBounds(FLeft, FTop, FWidth - client.Width() + AWidth, FHeight - client.Height() + AHeight);
}

void TControl::SetClientWidth(int Value) { SetClientSize(Value, ClientHeight()); }

void TControl::SetClientHeight(int Value) { SetClientSize(ClientWidth(), Value); }

void TControl::SetAlign(TAlign Value) {
  if (FAlign == Value) return;
  TAlign old = FAlign;
  FAlign = Value;
  // An aligned control keeps a size the others can align around.
  if (old == alClient || ((old == alTop || old == alBottom) != (Value == alTop || Value == alBottom) &&
                          (old == alLeft || old == alRight) != (Value == alLeft || Value == alRight)))
    SetBounds(FLeft, FTop, FWidth, FHeight);
  RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (FAnchors == Value) return;
  FAnchors = Value;
  UpdateAnchorRules();
}

void TControl::UpdateAnchorRules() {
  // FAnchorMove stops the rules from being re-recorded during ApplyAnchorRules' own SetBounds;
  // loading defers recording to Loaded.
  if (FAnchorMove || ComponentState().Contains(csLoading)) return;
  if (FAnchors == TAnchors{akLeft, akTop} || !FParent) {
    // With the default left and top anchors, or without a parent, a zero original parent size
    // makes ApplyAnchorRules do nothing.
    FOriginalParentSize = {};
    return;
  }
  // X holds the width when anchored to both sides, the left when anchored only right, and the
  // centre when anchored to neither. Y works the same way.
  FAnchorRules.X = FAnchors.Contains(akRight) ? (FAnchors.Contains(akLeft) ? FWidth : FLeft) : FLeft + FWidth / 2;
  FAnchorRules.Y = FAnchors.Contains(akBottom) ? (FAnchors.Contains(akTop) ? FHeight : FTop) : FTop + FHeight / 2;
  TRect client = FParent->ClientRect();
  FOriginalParentSize = {client.Width(), client.Height()};
}

// Anchored to both edges the control stretches, to the far edge it moves,
// to neither it keeps its centre in proportion.
void TControl::ApplyAnchorRules(TSize ParentSize) {
  // Without recorded rules, the zero size stops the method here, which also avoids dividing by
  // zero below.
  if (FOriginalParentSize.cx == 0 || FOriginalParentSize.cy == 0) return;
  int left = FLeft, top = FTop, width = FWidth, height = FHeight;
  if (FAnchors.Contains(akRight)) {
    // The distance to the right edge is kept. For example, anchored only right with left 300 in a
    // parent 400 wide: when the parent grows to 500, left becomes 500 - (400 - 300) = 400.
    int fromRight = ParentSize.cx - (FOriginalParentSize.cx - FAnchorRules.X);
    if (FAnchors.Contains(akLeft)) width = fromRight;
    else left = fromRight;
  } else if (!FAnchors.Contains(akLeft)) {
    // The centre stays proportional. For example, width 100 with left 100 gives a centre of 150 in
    // a 400-wide parent; at 800 wide, left becomes 150 * 800 / 400 - 50 = 250.
    left = MulDiv(FAnchorRules.X, ParentSize.cx, FOriginalParentSize.cx) - width / 2;
  }
  if (FAnchors.Contains(akBottom)) {
    int fromBottom = ParentSize.cy - (FOriginalParentSize.cy - FAnchorRules.Y);
    if (FAnchors.Contains(akTop)) height = fromBottom;
    else top = fromBottom;
  } else if (!FAnchors.Contains(akTop)) {
    top = MulDiv(FAnchorRules.Y, ParentSize.cy, FOriginalParentSize.cy) - height / 2;
  }
  // The flag keeps the recorded rules and original parent size unchanged while SetBounds runs.
  FAnchorMove = true;
  SetBounds(left, top, width, height);
  FAnchorMove = false;
}

void TControl::SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }

// Setting the current bounds again passes them through CheckNewSize, so new constraints take
// effect at once.
void TControl::ConstraintsChanged(TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); }

void TControl::ChangeScale(int M, int D) {
  if (M == D) return;
  int left = MulDiv(FLeft, M, D);
  int top = MulDiv(FTop, M, D);
  // The far edge is scaled rather than the width, so two controls sharing an edge still share it
  // after rounding. For example, left 10 and width 30 with M 3 and D 2 give left 15 and width 60 -
  // 15 = 45.
  int width = MulDiv(FLeft + FWidth, M, D) - left;
  int height = MulDiv(FTop + FHeight, M, D) - top;
  SetBounds(left, top, width, height);
  // The font is scaled only when the control has its own; an inherited font follows the parent.
  if (!FParentFont) FFont->SetHeight(MulDiv(FFont->Height(), M, D));
}

// --- visibility and state -------------------------------------------------------

void TControl::SetVisible(bool Value) {
  if (FVisible == Value) return;
  // VisibleChanging runs while the old value still holds.
  VisibleChanging();
  FVisible = Value;
  Perform(CM_VISIBLECHANGED, WPARAM(Value));
  RequestAlign();
}

void TControl::Show() {
  // The parent is asked to show the control first, then the control's own flag is set.
  if (FParent) FParent->ShowControl(this);
  SetVisible(true);
}

void TControl::Hide() { SetVisible(false); }

// A control without a parent is never showing by this test.
bool TControl::Showing() const { return FVisible && FParent && FParent->Showing(); }

void TControl::SetEnabled(bool Value) {
  if (FEnabled == Value) return;
  FEnabled = Value;
  Perform(CM_ENABLEDCHANGED);
}

// --- looks ------------------------------------------------------------------------

// A colour set on the control is its own, also when the parent has it too.
void TControl::SetColor(TColor Value) {
  FParentColor = false;
  if (FColor == Value) return;
  FColor = Value;
  Perform(CM_COLORCHANGED);
}

void TControl::SetParentColor(bool Value) {
  if (FParentColor == Value) return;
  FParentColor = Value;
  // While reading, the parent message is deferred to ReadState, which sends it once all properties
  // are known.
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCOLORCHANGED);
}

void TControl::SetFont(TFont* Value) { FFont->Assign(Value); }

void TControl::FontChanged(TObject*) {
  FParentFont = false;
  Perform(CM_FONTCHANGED);
}

void TControl::SetParentFont(bool Value) {
  if (FParentFont == Value) return;
  FParentFont = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTFONTCHANGED);
}

void TControl::SetCtl3D(bool Value) {
  if (FCtl3D == Value) return;
  FCtl3D = Value;
  FParentCtl3D = false;
  Perform(CM_CTL3DCHANGED);
}

void TControl::SetParentCtl3D(bool Value) {
  if (FParentCtl3D == Value) return;
  FParentCtl3D = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTCTL3DCHANGED);
}

void TControl::SetCursor(TCursor Value) {
  if (FCursor == Value) return;
  FCursor = Value;
  Perform(CM_CURSORCHANGED);
}

void TControl::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  FParentShowHint = false;
  Perform(CM_SHOWHINTCHANGED);
}

void TControl::SetParentShowHint(bool Value) {
  if (FParentShowHint == Value) return;
  FParentShowHint = Value;
  if (FParent && !ComponentState().Contains(csReading)) Perform(CM_PARENTSHOWHINTCHANGED);
}

// --- text --------------------------------------------------------------------------

std::string TControl::Text() const { return GetText(); }

void TControl::SetText(const std::string& Value) {
  // Setting equal text does nothing, so no change notice is sent.
  if (GetText() != Value) SetTextValue(Value);
}

std::string TControl::GetText() const { return FText; }

// The text goes through WM_SETTEXT, so a control with a window of its own can handle it there
// instead of in FText.
void TControl::SetTextValue(const std::string& Value) { Perform(WM_SETTEXT, 0, PackRecord<WM_SETTEXT>(&Value)); }

// The window's change notice runs the owner's handlers, which may free
// the control.
void TControl::WMSetText(TMessage& Message) {
  TWeakRef self(this);
  DefaultHandler(Message);
  if (self) Perform(CM_TEXTCHANGED);
}

void TControl::WMGetText(TMessage& Message) { DefaultHandler(Message); }

// --- popup menu ------------------------------------------------------------------

void TControl::SetPopupMenuComponent(TComponent* Value) {
  if (FPopupMenu == Value) return;
  if (Value) {
    // The menu class is looked up by name. If no TPopupMenu class is registered, any non-null
    // value is refused.
    const TMetaClass* menuClass = GetClass("TPopupMenu");
    if (!menuClass || !Value->InheritsFrom(menuClass))
      throw EPropertyError(Value->Name() + " is not a popup menu");
  }
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  // The free notification lets Notification clear FPopupMenu when the menu is freed.
  if (Value) Value->FreeNotification(this);
}

TComponent* TControl::GetPopupMenuComponent() const { return FPopupMenu; }

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FPopupMenu) FPopupMenu = nullptr;
  // A freed action is unlinked through SetAction, which also clears csActionClient.
  if (FActionLink && AComponent == FActionLink->Action()) SetAction(nullptr);
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
}

void TControl::WMContextMenu(TMessage& Message) {
  // A nonzero Result means someone already handled the menu request.
  if (Message.Result != 0) return;
  TPoint screenPoint = LParamToPoint(Message.LParam);
  // The point (-1, -1) marks a menu requested without the mouse and is passed on unconverted.
  TPoint local = screenPoint.X == -1 && screenPoint.Y == -1 ? TPoint{-1, -1} : ScreenToClient(screenPoint);
  bool handled = false;
  // The OnContextPopup handler may free the control, so it is checked before the menu is shown.
  TWeakRef watch(this);
  DoContextPopup(local, handled);
  if (handled) {
    Message.Result = 1;
    return;
  }
  if (!watch.Alive()) return;
  TComponent* menu = GetPopupMenuComponent();
  if (menu && ControlServices().ShowPopupMenu(menu, this, screenPoint)) Message.Result = 1;
}

// --- painting ----------------------------------------------------------------------

void TControl::Invalidate() {
  if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
  TRect r = BoundsRect();
  // A windowless control paints on its parent's window, so the parent's area under the control is
  // invalidated. The background is erased unless the control is opaque.
  InvalidateRect(FParent->HandleOrNull(), &r, !FControlStyle.Contains(csOpaque));
}

void TControl::Update() {
  if (FParent) FParent->Update();
}

void TControl::Repaint() {
  if (!FVisible || !FParent || !FParent->HandleAllocated()) return;
  Invalidate();
  // The parent's Update makes the invalidated area paint at once rather than on a later paint
  // pass.
  FParent->Update();
}

void TControl::SetZOrder(bool TopMost) {
  if (FParent) FParent->SetChildZOrder(this, TopMost);
}

void TControl::BringToFront() { SetZOrder(true); }

void TControl::SendToBack() { SetZOrder(false); }

// --- messages ----------------------------------------------------------------------

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
  // Perform runs the message through WndProc synchronously and returns whatever Result the
  // handlers left.
  TMessage message{Msg, WParam, LParam, 0};
  WndProc(message);
  return message.Result;
}

void TControl::WndProc(TMessage& Message) {
  if (IsClientMouseMessage(Message.Msg)) {
    // Without csDoubleClicks, a double click arrives as a second button press. Each button's
    // double-click code lies the same distance above its down code.
    if (!FControlStyle.Contains(csDoubleClicks) &&
        (Message.Msg == WM_LBUTTONDBLCLK || Message.Msg == WM_RBUTTONDBLCLK || Message.Msg == WM_MBUTTONDBLCLK))
      Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
    switch (Message.Msg) {
      case WM_MOUSEMOVE:
        // Every move over a control feeds the hint machinery before the control's own handling.
        if (Application) Application->HintMouseMessage(this, Message);
        break;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
        // With automatic dragging, a left press starts the drag and the message goes no further,
        // so no click or MouseDown event follows.
        if (FDragMode == dmAutomatic) {
          BeginAutoDrag();
          return;
        }
        FControlState += csLButtonDown;
        break;
      case WM_LBUTTONUP:
        FControlState -= csLButtonDown;
        break;
    }
  }
  Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: WMMouseButton(Message, mbLeft, true, false); return;
    case WM_LBUTTONDBLCLK: WMMouseButton(Message, mbLeft, true, true); return;
    case WM_LBUTTONUP: WMMouseButton(Message, mbLeft, false, false); return;
    case WM_RBUTTONDOWN: WMMouseButton(Message, mbRight, true, false); return;
    case WM_RBUTTONDBLCLK: WMMouseButton(Message, mbRight, true, true); return;
    case WM_RBUTTONUP: WMMouseButton(Message, mbRight, false, false); return;
    case WM_MBUTTONDOWN: WMMouseButton(Message, mbMiddle, true, false); return;
    case WM_MBUTTONDBLCLK: WMMouseButton(Message, mbMiddle, true, true); return;
    case WM_MBUTTONUP: WMMouseButton(Message, mbMiddle, false, false); return;
    case WM_MOUSEMOVE: WMMouseMove(Message); return;
    case WM_CONTEXTMENU: WMContextMenu(Message); return;
    case WM_SETTEXT: WMSetText(Message); return;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: WMGetText(Message); return;
    case CM_ENABLEDCHANGED: CMEnabledChanged(Message); return;
    case CM_VISIBLECHANGED: CMVisibleChanged(Message); return;
    case CM_COLORCHANGED: CMColorChanged(Message); return;
    case CM_FONTCHANGED: CMFontChanged(Message); return;
    case CM_PARENTCOLORCHANGED: CMParentColorChanged(Message); return;
    case CM_PARENTFONTCHANGED: CMParentFontChanged(Message); return;
    case CM_PARENTCTL3DCHANGED: CMParentCtl3DChanged(Message); return;
    case CM_PARENTSHOWHINTCHANGED: CMParentShowHintChanged(Message); return;
    case CM_HITTEST: CMHitTest(Message); return;
    case CM_MOUSEENTER: CMMouseEnter(Message); return;
    case CM_MOUSELEAVE: CMMouseLeave(Message); return;
    case CM_HINTSHOW: CMHintShow(Message); return;
    case CM_DRAG: CMDrag(Message); return;
    // Messages without an entry here fall to DefaultHandler.
    default: DefaultHandler(Message);
  }
}

// A windowless control answers the text messages from its own field.
void TControl::DefaultHandler(TMessage& Message) {
  switch (Message.Msg) {
    case WM_GETTEXT: {
      // Without a buffer, nothing is copied and Result stays 0.
      if (!Message.LParam) return;
      std::string& out = *RecordOf<WM_GETTEXT>(Message.LParam);
      // WParam limits the length, and zero means no limit. For example, "Hello" with a WParam of 3
      // yields "Hel" and a Result of 3.
      out = Message.WParam ? FText.substr(0, Message.WParam) : FText;
      Message.Result = LRESULT(out.size());
      return;
    }
    case WM_GETTEXTLENGTH: Message.Result = LRESULT(FText.size()); return;
    case WM_SETTEXT:
      // A null record clears the text.
      FText = Message.LParam ? *RecordOf<WM_SETTEXT>(Message.LParam) : std::string();
      Message.Result = 1;
      Invalidate();
      return;
  }
}

// --- mouse -------------------------------------------------------------------------

void TControl::WMMouseButton(TMessage& Message, TMouseButton Button, bool Down, bool Double) {
  TWeakRef watch(this);
  // A left press first tells every form among the ancestors to cancel its modes. This may free the
  // control, so each step below checks the weak reference.
  if (Down && Button == mbLeft) SendCancelMode(this);
  if (!watch.Alive()) return;
  DefaultHandler(Message);
  if (!watch.Alive()) return;
  TPoint pos = LParamToPoint(Message.LParam);
  TShiftState shift = KeysToShiftState(WORD(Message.WParam));
  if (Button == mbLeft && Down) {
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    // A double click runs DblClick; a single press only marks csClicked, and the release decides
    // whether Click follows.
    if (Double && FControlStyle.Contains(csClickEvents)) DblClick();
    else if (FControlStyle.Contains(csClickEvents)) FControlState += csClicked;
    if (!watch.Alive()) return;
  }
  if (Button == mbLeft && !Down) {
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (FControlState.Contains(csClicked)) {
      FControlState -= csClicked;
      // Click runs only if the button goes up inside the client area, so pressing and then moving
      // off before releasing cancels the click.
      if (PtInRect(ClientRect(), pos)) Click();
      if (!watch.Alive()) return;
    }
  }
  // With csNoStdEvents, click handling still happens above, but MouseDown and MouseUp are skipped.
  if (FControlStyle.Contains(csNoStdEvents)) return;
  if (Double) shift += ssDouble;
  if (Down) MouseDown(Button, shift, pos.X, pos.Y);
  else MouseUp(Button, shift, pos.X, pos.Y);
}

void TControl::WMMouseMove(TMessage& Message) {
  TWeakRef watch(this);
  DefaultHandler(Message);
  if (!watch.Alive() || FControlStyle.Contains(csNoStdEvents)) return;
  TPoint pos = LParamToPoint(Message.LParam);
  MouseMove(KeysToShiftState(WORD(Message.WParam)), pos.X, pos.Y);
}

void TControl::Click() {
  // A handler of its own wins over the action's; otherwise the action runs.
  if (OnClick && FActionLink && FActionLink->Action() && !(OnClick.ToMethod() == ActionOnExecute()))
    OnClick(this);
  else if (FActionLink && FActionLink->Action() && !ComponentState().Contains(csDesigning))
    FActionLink->Execute();
  else if (OnClick)
    OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

bool TControl::MouseCapture() const { return GetCaptureControl() == this; }

void TControl::SetMouseCapture(bool Value) {
  if (MouseCapture() == Value) return;
  // Asking for the current capture state again changes nothing.
  SetCaptureControl(Value ? this : nullptr);
}

// --- component messages ------------------------------------------------------------

void TControl::CMEnabledChanged(TMessage&) { Invalidate(); }

void TControl::CMVisibleChanged(TMessage&) {
  if (FParent && FParent->HandleAllocated()) {
    TRect r = BoundsRect();
    // The area is always erased, since the control just appeared on or vanished from the parent's
    // surface.
    InvalidateRect(FParent->HandleOrNull(), &r, true);
  }
}

void TControl::CMColorChanged(TMessage&) { Invalidate(); }

void TControl::CMFontChanged(TMessage&) { Invalidate(); }

void TControl::CMParentColorChanged(TMessage& Message) {
  if (!FParentColor || !FParent) return;
  // A nonzero WParam carries the colour itself in LParam; otherwise the parent's current colour is
  // taken.
  SetColor(Message.WParam ? TColor(Message.LParam) : FParent->Color());
  // SetColor cleared the flag, so it is set again to keep following the parent. The font, 3D and
  // hint handlers below restore their flags for the same reason.
  FParentColor = true;
}

void TControl::CMParentFontChanged(TMessage& Message) {
  if (!FParentFont || !FParent) return;
  SetFont(Message.WParam ? RecordOf<CM_PARENTFONTCHANGED>(Message.LParam) : FParent->Font());
  FParentFont = true;
}

void TControl::CMParentCtl3DChanged(TMessage& Message) {
  if (!FParentCtl3D || !FParent) return;
  SetCtl3D(Message.WParam ? Message.LParam != 0 : FParent->Ctl3D());
  FParentCtl3D = true;
}

void TControl::CMParentShowHintChanged(TMessage&) {
  if (!FParentShowHint || !FParent) return;
  SetShowHint(FParent->ShowHint());
  FParentShowHint = true;
}

// The whole rectangle counts as the client area.
void TControl::CMHitTest(TMessage& Message) { Message.Result = HTCLIENT; }

// Enter and leave travel up the parents; LParam names the child they came from.
void TControl::CMMouseEnter(TMessage& Message) {
  if (FParent) FParent->Perform(CM_MOUSEENTER, 0, PackRecord<CM_MOUSEENTER>(this));
}

void TControl::CMMouseLeave(TMessage& Message) {
  if (FParent) FParent->Perform(CM_MOUSELEAVE, 0, PackRecord<CM_MOUSELEAVE>(this));
}

// Leaving Result at 0 lets the hint show, as ActivateHint treats any nonzero reply as a veto.
void TControl::CMHintShow(TMessage&) {}

// --- dragging ----------------------------------------------------------------------

void TControl::BeginDrag(bool Immediate, int Threshold) {
  // Forms cannot be dragged; trying throws.
  if (dynamic_cast<TCustomForm*>(this)) throw EInvalidOperation("Cannot drag a form");
  DragManager().BeginDrag(this, Immediate, Threshold);
}

void TControl::BeginAutoDrag() { BeginDrag(false); }

bool TControl::Dragging() const { return DragManager().DragControl() == this; }

void TControl::EndDrag(bool Drop) {
  if (Dragging()) DragManager().DragDone(Drop);
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
  // Without an OnDragOver handler, every drop is refused; with one, the handler starts from accept
  // and may refuse.
  Accept = false;
  if (!OnDragOver) return;
  Accept = true;
  OnDragOver(this, Source, X, Y, State, Accept);
}

bool TControl::DoDragOver(TObject* Source, int X, int Y, TDragState State) {
  bool accept = false;
  DragOver(Source, X, Y, State, accept);
  return accept;
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
  if (OnDragDrop) OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
  if (OnStartDrag) OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
  if (OnEndDrag) OnEndDrag(this, Target, X, Y);
}

void TControl::DragCanceled() {}

void TControl::DoStartDock(TDragObject*& DragObject) {
  if (!OnStartDock) return;
  // The handler gets the object only if it is a dock object, and null otherwise. DragObject is
  // replaced only when the handler put a different object in.
  auto* given = dynamic_cast<TDragDockObject*>(DragObject);
  TDragDockObject* dockObject = given;
  OnStartDock(this, dockObject);
  if (dockObject != given) DragObject = dockObject;
}

void TControl::DoEndDock(TObject* Target, int X, int Y) {
  if (OnEndDock) OnEndDock(this, Target, X, Y);
}

void TControl::CMDrag(TMessage& Message) {
  auto* record = RecordOf<CM_DRAG>(Message.LParam);
  // The drag position arrives in screen coordinates and is turned into client ones for the
  // handlers.
  TPoint p = ScreenToClient(record->Pos);
  switch (TDragMessage(Message.WParam)) {
    case dmDragEnter: Message.Result = DoDragOver(record->Source, p.X, p.Y, dsDragEnter); break;
    case dmDragMove: Message.Result = DoDragOver(record->Source, p.X, p.Y, dsDragMove); break;
    case dmDragLeave: Message.Result = DoDragOver(record->Source, p.X, p.Y, dsDragLeave); break;
    // A drop sets no Result, unlike the drag-over steps, which report acceptance in it.
    case dmDragDrop: DragDrop(record->Source, p.X, p.Y); break;
    case dmDragCancel: break;
  }
}

// --- actions -----------------------------------------------------------------------

TBasicAction* TControl::Action() const { return FActionLink ? FActionLink->Action() : nullptr; }

TControlActionLink* TControl::CreateActionLink() { return new TControlActionLink(this); }

void TControl::SetAction(TBasicAction* Value) {
  // csActionClient follows whether an action is assigned.
  if (Value) FControlStyle += csActionClient;
  else FControlStyle -= csActionClient;
  AssignAction(this, FActionLink, Value, &TControl::CreateActionLink, &TControl::ActionChange);
}

void TControl::ActionChange(TObject* Sender, bool CheckDefaults) {
  auto* action = dynamic_cast<TCustomAction*>(Sender);
  if (!action) return;
  // With CheckDefaults, only properties still at their defaults take the action's values. For
  // example, a caption is replaced only when empty or equal to the control's Name.
  if (!CheckDefaults || Caption().empty() || Caption() == Name()) SetCaption(action->Caption());
  if (!CheckDefaults || Enabled()) SetEnabled(action->Enabled());
  if (!CheckDefaults || FHint.empty()) SetHint(action->Hint());
  if (!CheckDefaults || Visible()) SetVisible(action->Visible());
  if (!CheckDefaults || FHelpContext == 0) SetHelpContext(action->HelpContext());
  if (!CheckDefaults || !OnClick) OnClick = action->OnExecute();
}

TMethod TControl::ActionOnExecute() const {
  TBasicAction* action = Action();
  // With no action, an empty method is returned, so Click's comparison never matches.
  return action ? action->OnExecute().ToMethod() : TMethod();
}

bool TControl::ExecuteAction(TBasicAction* Action) {
  // An action that does not handle this control is declined, letting the caller try another
  // target.
  if (!Action->HandlesTarget(this)) return false;
  Action->ExecuteTarget(this);
  return true;
}

bool TControl::UpdateAction(TBasicAction* Action) {
  if (!Action->HandlesTarget(this)) return false;
  Action->UpdateTarget(this);
  return true;
}

void TControl::InitiateAction() {
  // Lets the link refresh the action's state, and so this control's.
  if (FActionLink) FActionLink->Update();
}

void TControl::SendCancelMode(TControl* Sender) {
  // The walk covers every ancestor, so each form along the chain, not only the top one, gets the
  // cancel notice.
  for (TControl* control = this; control; control = control->FParent)
    if (auto* form = dynamic_cast<TCustomForm*>(control)) form->SendCancelMode(Sender);
}

// --- free functions ----------------------------------------------------------------

TCustomForm* GetParentForm(const TControl* Control) {
  while (Control && Control->Parent()) Control = Control->Parent();
  // Only the topmost ancestor is tested. A control in a panel on a form yields the form, while a
  // control whose top ancestor is not a form yields null.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Control));
}
