#pragma once
// TApplication: the program's message loop and what runs around it. It
// creates the forms (the first is the main form), runs until the main form
// closes, gives each key message to the controls' dialog handling first,
// shows exceptions that escaped a handler and goes on, updates actions and
// the mouse-enter state when idle, and shows hints.
//
// Its hidden window hears of the program turning active or inactive
// (CM_ACTIVATE, CM_DEACTIVATE, posted by the forms), of keys no control took
// (CM_APPKEYDOWN: the main form's shortcuts) and of Alt pressed in another
// form without a menu (CM_APPSYSCOMMAND: the main form's menu), and of
// settings changes, after which it reads the format settings again.

#include <functional>
#include <string>

#include "platform/controls/control.h"
#include "platform/controls/hint_window.h"
#include "platform/core/actions.h"
#include "platform/win/messages.h"

class TCustomForm;
class TIcon;

using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using TExceptionEvent = TEvent<void(TObject* Sender, const Exception& E)>;
using TShowHintEvent = TEvent<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)>;
using TMessageEvent = TEvent<void(MSG& Msg, bool& Handled)>;

// Help commands.
constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_CONTEXTPOPUP = 0x0008;
constexpr UINT HELP_SETPOPUP_POS = 0x000D;
// The help system, a service (control_services.h): shows help for a command
// and answers whether it did.
using THelpHandler = std::function<bool(UINT Command, intptr_t Data)>;

class TApplication : public TComponent {
  DECLARE_CLASS(TApplication, TComponent)
public:
  explicit TApplication(TComponent* AOwner);
  ~TApplication() override;

  // Installs the default backend (X11 with a display, headless without)
  // unless a window system runs already, reads the format settings (unless
  // UpdateFormatSettings is off), starts the units (units.h) and arranges for
  // DoneApplication at exit. The program installs its services first, so the
  // settings come from its locale reader.
  void Initialize();
  // Creates a form through its metaclass; the first one becomes MainForm.
  TCustomForm* CreateForm(const TMetaClass* FormClass);
  template <class T>
  T* CreateForm() {
    return static_cast<T*>(CreateForm(T::StaticClass()));
  }
  TCustomForm* MainForm() const { return FMainForm; }

  // The loop.
  void Run();
  // Handles one message, or idles and waits when none waits.
  void HandleMessage();
  // Handles every message waiting, without idling.
  void ProcessMessages();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Inside a catch block: shows the exception being handled (OnException
  // may take it instead); EAbort is silent.
  void HandleException(TObject* Sender);
  virtual void ShowException(const Exception& E);
  int MessageBox(const std::string& Text, const std::string& Caption, UINT Flags);

  const std::string& Title() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  // The program's icon: the icon of every form that has none of its own.
  TIcon* Icon() const { return FIcon.get(); }
  void SetIcon(TIcon* Value);
  // A form of the program is the active window.
  bool Active() const;
  // The hidden window of the program; never shown.
  HWND Handle();

  // Help for a context number, and any help command (HELP_CONTEXTPOPUP
  // with a context, HELP_SETPOPUP_POS with a point); true when help showed.
  bool HelpContext(int Context);
  bool HelpCommand(UINT Command, intptr_t Data);

  // Whether a settings change reads the format settings again (on by
  // default); controls that format for themselves ask it too.
  bool UpdateFormatSettings() const { return FUpdateFormatSettings; }
  void SetUpdateFormatSettings(bool Value) { FUpdateFormatSettings = Value; }

  // Hints.
  const std::string& Hint() const { return FHint; }
  void SetHint(const std::string& Value);
  TColor HintColor() const { return FHintColor; }
  void SetHintColor(TColor Value) { FHintColor = Value; }
  int HintPause() const { return FHintPause; }
  void SetHintPause(int Value) { FHintPause = Value; }
  int HintShortPause() const { return FHintShortPause; }
  void SetHintShortPause(int Value) { FHintShortPause = Value; }
  int HintHidePause() const { return FHintHidePause; }
  void SetHintHidePause(int Value) { FHintHidePause = Value; }
  bool ShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  // Hints of controls with an action show its shortcut, "Open (Ctrl+O)".
  bool HintShortCuts() const { return FHintShortCuts; }
  void SetHintShortCuts(bool Value) { FHintShortCuts = Value; }
  THintWindow* HintWindow() const { return FHintWindow; }
  void ActivateHint(TPoint CursorPos);
  void CancelHint();
  void HideHint();
  // Every mouse move over a control: starts, moves or cancels the hint.
  void HintMouseMessage(TControl* Control, TMessage& Message);

  // Actions: the application's part in executing and updating them.
  bool ExecuteAction(TBasicAction* Action);
  bool UpdateAction(TBasicAction* Action);

  // Forgets controls and forms that are going.
  void ControlDestroyed(TControl* Control);
  void FormDestroyed(TCustomForm* Form);

  TIdleEvent OnIdle;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnHint;
  TShowHintEvent OnShowHint;
  TExceptionEvent OnException;
  TMessageEvent OnMessage;
  TActionEvent OnActionExecute;
  TActionEvent OnActionUpdate;

private:
  friend void DoneApplication();

  bool ProcessMessage(MSG& Msg);
  void Idle();
  bool IsKeyMsg(MSG& Msg);
  void CancelHintOnInput(const MSG& Msg);
  // Hint becomes the long part of the hint that Control (or its nearest
  // parent with one) shows.
  void SetHintOf(TControl* Control);
  TControl* DoMouseIdle();
  void DoActionIdle();
  void StartHintTimer(int Pause, bool Show);
  void StopHintTimer();
  void HintTimerExpired();
  void WndProc(TMessage& Message);
  bool IsShortCut(WORD Key, TShiftState Shift);
  bool PassSysCommandToMainForm(TMessage& Message);

  HWND FHandle = nullptr;
  TCustomForm* FMainForm = nullptr;
  bool FTerminated = false;
  std::string FTitle;
  TOwned<TIcon> FIcon;
  bool FUpdateFormatSettings = true;
  std::string FHint;
  TColor FHintColor = clInfoBk;
  int FHintPause = 500;
  int FHintShortPause = 50;
  int FHintHidePause = 2500;
  bool FShowHint = true;
  bool FHintShortCuts = false;
  bool FHintActive = false;
  bool FHintTimerShows = false;
  bool FHintTimerRunning = false;
  TControl* FHintControl = nullptr;
  TRect FHintCursorRect;
  THintWindow* FHintWindow = nullptr;
  TControl* FMouseControl = nullptr;
};

extern TApplication* Application;

// Inside a catch block: the application shows the exception, or, before
// there is one, it goes to the error stream.
void HandleApplicationException(TObject* Sender);
// Frees the forms in reverse creation order, finalises the units (a
// finalisation that raises goes to the exception handler) and frees the
// application's window; Initialize arranges for it to run at exit.
void DoneApplication();
// The application's part in executing and updating actions, which the
// program's services give the core (core_services.h).
TApplicationActionHandlers ApplicationActionHandlers();
