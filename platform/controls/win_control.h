#pragma once
// TWinControl: a control with a window of its own. It creates the window on
// demand from CreateParams, keeps its child controls and their tab order,
// aligns them, takes the keyboard focus and turns key messages into the
// virtual key methods, dialog keys and accelerators. Mouse messages over a
// windowless child go to that child; WM_COMMAND and WM_NOTIFY from a child
// window come back to the child's control as CN_COMMAND and CN_NOTIFY.

#include <string>
#include <vector>

#include "platform/controls/control.h"
#include "platform/gfx/dc.h"
#include "platform/win/window_class.h"

// What CreateWnd passes to CreateWindowEx; subclasses adjust it in
// CreateParams.
struct TCreateParams {
  std::string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  HWND WndParent = nullptr;
  void* Param = nullptr;
  // lpfnWndProc is the default handling; CreateSubClass puts another
  // class's procedure there.
  WNDCLASS WindowClass;
  std::string WinClassName;
};

class TCanvas;

class TWinControl : public TControl {
  DECLARE_CLASS(TWinControl, TControl)
public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;
  void BeforeDestruction() override;

  // The window, created on demand with the parent's first.
  HWND Handle();
  HWND HandleOrNull() const { return FHandle; }
  bool HandleAllocated() const { return FHandle != nullptr; }
  void HandleNeeded();
  // Destroys the window and creates it again later, keeping the text, the
  // bounds and the state the control holds.
  void RecreateWnd();
  // A window that is not a control's, used as parent when Parent is null
  // (popups parented to the desktop use 0).
  HWND ParentWindow() const { return FParentWindow; }
  void SetParentWindow(HWND Value);

  // Children, windowless ones first, each group in z-order bottom first.
  int ControlCount() const { return int(FControls.size() + FWinControls.size()); }
  TControl* Controls(int Index) const;
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(const TControl* Control) const;
  // The top child control at a client point; disabled children only when
  // asked, window controls only when asked.
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls = false) const;
  // Sends the message to each child until one answers non-zero.
  void Broadcast(TMessage& Message);
  void NotifyControls(UINT Msg);

  // Focus and tab order.
  bool TabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  int TabOrder() const;
  void SetTabOrder(int Value);
  // The window controls inside this one in tab order, depth first.
  void GetTabOrderList(std::vector<TWinControl*>& List) const;
  virtual bool CanFocus() const;
  virtual bool Focused() const;
  virtual void SetFocus();
  // Focuses the next (or previous) control after CurControl in tab order,
  // wrapping around; CheckTabStop skips controls without TabStop.
  void SelectNext(TWinControl* CurControl, bool GoForward, bool CheckTabStop);
  TWinControl* FindNextControl(TWinControl* CurControl, bool GoForward, bool CheckTabStop,
                               bool CheckParent) const;

  // Alignment of the children.
  void DisableAlign();
  void EnableAlign();
  bool AlignDisabled() const { return FAlignLevel > 0; }
  void Realign();
  void ScrollBy(int DeltaX, int DeltaY);

  bool Showing() const override { return FShowing; }
  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void Invalidate() override;
  void Update() override;
  void Repaint() override;
  // Paints the control as it shows (frame, background, content and
  // children) into DC with its top-left corner at (X, Y). ControlState
  // holds csPaintCopy meanwhile, so a control can tell a copy from its own
  // window's painting.
  void PaintTo(HDC DC, int X, int Y);
  void PaintTo(TCanvas* Canvas, int X, int Y);
  void ChangeScale(int M, int D) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  // Aligns the children once they are all read and puts them in their
  // stored tab order.
  void ReadState(TReader* Reader) override;
  void Loaded() override;

  // Entry point of the window procedure: WndProc under the application's
  // exception handler.
  void MainWndProc(TMessage& Message);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

protected:
  // The window.
  virtual void CreateParams(TCreateParams& Params);
  // Makes the window a superclass of a registered class (the text-edit
  // window, "EDIT"): its procedure becomes the default handling.
  void CreateSubClass(TCreateParams& Params, const char* ClassName);
  virtual void CreateWnd();
  virtual void CreateWindowHandle(const TCreateParams& Params);
  virtual void CreateHandle();
  virtual void DestroyWnd();
  virtual void DestroyWindowHandle();
  virtual void DestroyHandle();
  // Hands the window to the caller instead of destroying it: the control
  // hears WM_DESTROY as if its window went, its child controls lose their
  // windows, the window is hidden and from now on reaches only its default
  // procedure, and the control forgets it (HandleNeeded makes a new one).
  // The caller destroys the window later with DestroyWindow. A drag that
  // holds the capture in this window keeps it meanwhile.
  HWND DetachWindowHandle();
  // Takes the window's place and size after the window system moved it.
  void UpdateBounds();
  // Shows or hides the window as Visible and the parents ask.
  void UpdateControlState();
  virtual void UpdateShowing();
  void SetZOrder(bool TopMost) override;

  // Brings a child into view (a page control turns to its page).
  virtual void ShowControl(TControl* AControl);

  // Alignment.
  virtual void AlignControls(TControl* AControl, TRect& Rect);
  virtual void AdjustClientRect(TRect& Rect);
  void AlignControl(TControl* AControl);

  // Painting: the control's own pixels, then its windowless children.
  virtual void PaintWindow(HDC DC);
  void PaintHandler(TMessage& Message);
  void PaintControls(HDC DC, TControl* First);

  // Keys.
  virtual void KeyDown(WORD& Key, TShiftState Shift);
  virtual void KeyUp(WORD& Key, TShiftState Shift);
  virtual void KeyPress(char32_t& Key);
  // True when the form's key preview or the control's event ate the key.
  bool DoKeyDown(TMessage& Message);
  bool DoKeyUp(TMessage& Message);
  bool DoKeyPress(TMessage& Message);
  virtual void DoEnter();
  virtual void DoExit();
  virtual bool IsControlMouseMsg(TMessage& Message);

  TRect GetClientRect() const override;
  TPoint GetClientOrigin() const override;
  std::string GetText() const override;
  void SetTextValue(const std::string& Value) override;
  void WndProc(TMessage& Message) override;

  // Message handlers.
  virtual void WMPaint(TMessage& Message);
  virtual void WMEraseBkgnd(TMessage& Message);
  virtual void WMSetFocus(TMessage& Message);
  virtual void WMKillFocus(TMessage& Message);
  virtual void WMSize(TMessage& Message);
  virtual void WMMove(TMessage& Message);
  virtual void WMSetCursor(TMessage& Message);
  virtual void WMCommand(TMessage& Message);
  virtual void WMNotify(TMessage& Message);
  virtual void WMCtlColor(TMessage& Message);
  virtual void WMKeyDown(TMessage& Message);
  virtual void WMKeyUp(TMessage& Message);
  virtual void WMChar(TMessage& Message);
  virtual void WMSysKeyDown(TMessage& Message);
  virtual void WMSysKeyUp(TMessage& Message);
  virtual void WMSysChar(TMessage& Message);
  virtual void WMDestroy(TMessage& Message);
  virtual void WMNCDestroy(TMessage& Message);
  virtual void CNKeyDown(TMessage& Message);
  virtual void CNChar(TMessage& Message);
  virtual void CNSysChar(TMessage& Message);
  virtual void CMEnter(TMessage& Message);
  virtual void CMExit(TMessage& Message);
  virtual void CMDialogKey(TMessage& Message);
  virtual void CMDialogChar(TMessage& Message);
  virtual void CMShowingChanged(TMessage& Message);
  virtual void CMCtl3DChanged(TMessage& Message);
  virtual void CMShowHintChanged(TMessage& Message);
  virtual void CMSettingsChanged(TMessage& Message);
  virtual void CMFocusChanged(TMessage& Message);
  void CMColorChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;
  void WMContextMenu(TMessage& Message) override;

private:
  friend class TControl;
  friend LRESULT ControlWindowProc(HWND Window, UINT Msg, WPARAM WParam, LPARAM LParam);

  void Insert(TControl* AControl);
  void Remove(TControl* AControl);
  void SetChildZOrder(TControl* Child, bool TopMost);
  HWND PrecedingWindow(TWinControl* Control) const;
  void DoAlign(TControl* AControl, TAlign AAlign, TRect& Rect);
  bool ReflectToChild(TWinControl* Child, UINT Reflected, TMessage& Message);
  void AttachHandle(HWND Window);
  void SaveWindowState();
  void FixupTabList();

  HWND FHandle = nullptr;
  HWND FParentWindow = nullptr;
  WNDPROC FDefWndProc;
  std::vector<TControl*> FControls;
  std::vector<TWinControl*> FWinControls;
  std::vector<TWinControl*> FTabList;
  int FAlignLevel = 0;
  bool FShowing = false;
  bool FTabStop = false;
  int FPendingTabOrder = -1;
};

// The control that owns a window, or null.
TWinControl* FindControl(HWND Window);
// The topmost enabled control under a screen point (windowless children
// included), or null.
TControl* FindDragTarget(TPoint ScreenPoint, bool AllowDisabled);
