#pragma once
// TCustomForm and TForm: a top-level window built from its stored
// description. A form keeps the control that has the focus inside it,
// routes dialog keys (Tab and arrows move the focus, Enter and Esc press the
// default and cancel buttons), shows itself modelessly or modally, asks
// before closing, and scales itself from the pixels per inch it was designed
// at to the screen's.
//
// Creating: a form class is created through its metaclass or with
// TCustomForm::Create<T>(Owner), which read "forms/<ClassName>.txt" when the
// resources hold it and then fire OnCreate; CreateNew makes a form without a
// description.

#include "platform/controls/form_designer.h"
#include "platform/controls/win_control.h"

class TCanvas;
class TIcon;
class IDialogButton;

enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
// The border of a control: bsNone or bsSingle.
using TBorderStyle = TFormBorderStyle;
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TModalResult = int;
constexpr TModalResult mrNone = 0;
constexpr TModalResult mrOk = 1;
constexpr TModalResult mrCancel = 2;
constexpr TModalResult mrAbort = 3;
constexpr TModalResult mrRetry = 4;
constexpr TModalResult mrIgnore = 5;
constexpr TModalResult mrYes = 6;
constexpr TModalResult mrNo = 7;
constexpr TModalResult mrAll = 8;

using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

struct TEnumInfo;
extern const TEnumInfo BorderStyleInfo;
extern const TEnumInfo FormBorderStyleInfo;

class TCustomForm : public TWinControl {
  DECLARE_CLASS(TCustomForm, TWinControl)
public:
  enum class TCreation { FromDescription, New };

  explicit TCustomForm(TComponent* AOwner, TCreation Creation = TCreation::FromDescription);
  ~TCustomForm() override;
  // Reads the description, then fires OnCreate and shows the form when the
  // description made it visible.
  void AfterConstruction() override;
  void BeforeDestruction() override;

  template <class T>
  static T* Create(TComponent* AOwner) {
    auto* form = new T(AOwner);
    form->AfterConstruction();
    return form;
  }

  // Showing.
  void Show();
  void Hide();
  // Shows the form and runs a loop until ModalResult is set (a button, or
  // Close, which sets mrCancel); answers it. The other forms are disabled
  // meanwhile and the former active window is activated again.
  virtual TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult Value) { FModalResult = Value; }

  // The form's designer: the null designer unless one is installed (null
  // puts the null designer back). The form does not own an installed one.
  IDesigner* Designer() { return FDesigner ? FDesigner : &FNullDesigner; }
  void SetDesigner(IDesigner* Value) { FDesigner = Value; }
  bool Modal() const { return FModal; }
  // Asks OnCloseQuery, then OnClose decides: hide, free (later, see
  // Release), minimise or stay. Closing the main form ends the program.
  void Close();
  virtual bool CloseQuery();
  // Frees the form once the messages now queued have been handled, so a
  // handler of the form may call it.
  void Release();

  // Focus.
  bool Active() const { return FActive; }
  TWinControl* ActiveControl() const { return FActiveControl; }
  // Raises EInvalidOperation for a control that cannot take the focus.
  void SetActiveControl(TWinControl* Control);
  void FocusControl(TWinControl* Control);
  // The focus moved to Control: CM_EXIT up from the control that had it,
  // CM_ENTER down to the new one. A handler may refuse by raising; then the
  // focus goes back and the exception reaches the application's handler.
  // False while a change is already under way.
  virtual bool SetFocusedControl(TWinControl* Control);
  // Forgets a control that is hidden, disabled or removed.
  void DefocusControl(TWinControl* Control, bool Removing);
  void SetFocus() override;
  void SendCancelMode(TControl* Sender);

  // Window.
  TPosition Position() const { return FPosition; }
  void SetPosition(TPosition Value);
  TWindowState WindowState() const { return FWindowState; }
  void SetWindowState(TWindowState Value);
  TFormBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TFormBorderStyle Value);
  TBorderIcons BorderIcons() const { return FBorderIcons; }
  void SetBorderIcons(TBorderIcons Value);
  // An fsMDIForm hosts documents in an MDI client window (mdi_client.h)
  // filling what its aligned controls leave of the client area. An
  // fsMDIChild form is such a document: its window is a child of the main
  // form's MDI client, so the main form must be an MDI form by the time the
  // child's window is made. A document closes with caFree unless OnClose
  // decides otherwise.
  TFormStyle FormStyle() const { return FFormStyle; }
  void SetFormStyle(TFormStyle Value);
  // The MDI client window of an fsMDIForm with a window, else 0.
  HWND ClientHandle() const;
  // The form of the client's active document, or null.
  TCustomForm* ActiveMDIChild() const;
  // The documents of an fsMDIForm, in the screen's form order.
  int MDIChildCount() const;
  TCustomForm* MDIChildren(int Index) const;
  // Answered to WM_GETICON (small or big); when empty the application's.
  TIcon* Icon() const { return FIcon.get(); }
  void SetIcon(TIcon* Value);
  bool KeyPreview() const { return FKeyPreview; }
  void SetKeyPreview(bool Value) { FKeyPreview = Value; }
  // The pixels per inch the description was made at; with Scaled the form
  // is scaled to the screen's when it is read. A value outside
  // kMinPixelsPerInch..kMaxPixelsPerInch raises EPropertyError (an
  // EReadError naming the place, while a description is read).
  static constexpr int kMinPixelsPerInch = 24;
  static constexpr int kMaxPixelsPerInch = 1200;
  int PixelsPerInch() const { return FPixelsPerInch; }
  void SetPixelsPerInch(int Value);
  bool Scaled() const { return FScaled; }
  void SetScaled(bool Value) { FScaled = Value; }
  int DesignClientWidth() const { return FClientWidth; }
  void SetDesignClientWidth(int Value);
  int DesignClientHeight() const { return FClientHeight; }
  void SetDesignClientHeight(int Value);

  TCanvas* Canvas() const { return FCanvas.get(); }

  // Idle-time update of the actions of the form's controls.
  void UpdateActions();
  // Clicks the item of the form's menu that the key names; answers whether
  // one did.
  virtual bool IsShortCut(WORD Key, TShiftState Shift);

  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnPaint;

  void Dispatch(TMessage& Message) override;
  void ReadState(TReader* Reader) override;

protected:
  virtual void DoCreate();
  virtual void DoDestroy();
  virtual void DoShow();
  virtual void DoHide();
  virtual void Activate();
  // The active window (GetActiveWindow) is already the one taking over.
  virtual void Deactivate();
  virtual void DoClose(TCloseAction& Action);
  virtual void Paint();
  // The button Enter or Esc presses, or null.
  virtual IDialogButton* FindDialogButton(bool Cancel) const;

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void AlignControls(TControl* AControl, TRect& Rect) override;
  void PaintWindow(HDC DC) override;
  // Nothing shows while the form is being created.
  void UpdateShowing() override;

  virtual void WMActivate(TMessage& Message);
  virtual void WMClose(TMessage& Message);
  virtual void CMActivate(TMessage& Message);
  virtual void CMDeactivate(TMessage& Message);
  virtual void CMRelease(TMessage& Message);
  virtual void WMActivateApp(TMessage& Message);
  virtual void WMSysCommand(TMessage& Message);
  virtual void WMMDIActivate(TMessage& Message);
  virtual void WMGetIcon(TMessage& Message);
  virtual void CMAppSysCommand(TMessage& Message);
  void WMSize(TMessage& Message) override;
  void CMDialogKey(TMessage& Message) override;
  void CMShowingChanged(TMessage& Message) override;
  void CMVisibleChanged(TMessage& Message) override;

private:
  void SetActive(bool Value);
  void SetWindowFocus();
  void PlaceOnScreen();
  void ApplyWindowState();
  void ScaleToScreen();
  void CloseModal();
  HWND ModalOwner(HWND Active);
  bool PressDialogButton(bool Cancel);
  void RecreateIfAllocated();
  void MakeMDIChildParams(TCreateParams& Params);
  std::vector<TCustomForm*> MDIChildList() const;

  TCreation FCreation;
  TOwned<TCanvas> FCanvas;
  TOwned<TIcon> FIcon;
  HWND FClientHandle = nullptr;
  TNullDesigner FNullDesigner{this};
  IDesigner* FDesigner = nullptr;
  TWinControl* FActiveControl = nullptr;
  TWinControl* FFocusedControl = nullptr;
  int FFocusChanges = 0;
  bool FActive = false;
  bool FModal = false;
  bool FCreating = false;
  bool FVisibleAfterCreate = false;
  TModalResult FModalResult = mrNone;
  TPosition FPosition = poDesigned;
  TWindowState FWindowState = wsNormal;
  TFormBorderStyle FBorderStyle = bsSizeable;
  TBorderIcons FBorderIcons = {biSystemMenu, biMinimize, biMaximize};
  TFormStyle FFormStyle = fsNormal;
  bool FKeyPreview = false;
  int FPixelsPerInch;
  bool FScaled = true;
  int FClientWidth = 0;
  int FClientHeight = 0;
};

class TForm : public TCustomForm {
  DECLARE_CLASS(TForm, TCustomForm)
public:
  explicit TForm(TComponent* AOwner, TCreation Creation = TCreation::FromDescription)
      : TCustomForm(AOwner, Creation) {}
  // A form without a description, whole (OnCreate has run).
  static TForm* CreateNew(TComponent* AOwner);
};
