/*
 * Runs the program's message loop and the services around it. Run shows the main form and calls
 * HandleMessage until FTerminated is set. ProcessMessage takes one queued message, offers it to
 * OnMessage, ends a visible hint on input, sends key messages to the controls' CN_ handlers and
 * only then translates and dispatches it. When the queue is empty, Idle updates the mouse-enter
 * state, the hint text and the actions, then waits. Exceptions from a message or from idling are
 * caught and shown, and the loop goes on. ControlDestroyed and FormDestroyed clear the stored
 * pointers, so later idle passes never touch a freed control.
 */
#include "platform/controls/application.h"

#include <cstdlib>
#include <iostream>
#include <utility>

#include "platform/controls/destroying_work.h"
#include "platform/controls/form.h"
#include "platform/controls/message_box.h"
#include "platform/controls/screen.h"
#include "platform/controls/utility_window.h"
#include "platform/controls/win_control.h"
#include "platform/core/format_settings.h"
#include "platform/core/units.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/icon.h"
#include "platform/win/backend.h"
#include "platform/win/cursor.h"
#include "platform/win/focus.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

IMPLEMENT_CLASS_WITH(TApplication, TComponent, nullptr, nullptr, false);

// The global instance is created during static initialisation. Its destructor sets this pointer
// back to null, which the action handlers below check.
TApplication* Application = new TApplication(nullptr);

namespace {
// The active control, then the active form, as the action's target.
template <bool (TControl::*Handle)(TBasicAction*)>
bool HandleInActiveForm(TBasicAction* Action) {
  // Before the Screen exists, no control or form can take the action.
  if (!Screen) return false;
  // The active control gets the action first; the active form gets it only when the control
  // declines or there is none.
  if (TWinControl* control = Screen->ActiveControl(); control && (control->*Handle)(Action)) return true;
  TCustomForm* form = Screen->ActiveCustomForm();
  return form && (form->*Handle)(Action);
}
}  // namespace

// The two application handlers test Application on every call, because the pointer becomes null
// once the application is destroyed.
TApplicationActionHandlers ApplicationActionHandlers() {
  return {
      [](TBasicAction* Action) { return Application && Application->ExecuteAction(Action); },
      [](TBasicAction* Action) { return Application && Application->UpdateAction(Action); },
      HandleInActiveForm<&TControl::ExecuteAction>,
      HandleInActiveForm<&TControl::UpdateAction>,
  };
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner), FIcon(new TIcon()) {
  // The default title is the short name the program was started with.
  FTitle = program_invocation_short_name;
}

void TApplication::SetIcon(TIcon* Value) { FIcon->Assign(Value); }

TApplication::~TApplication() {
  if (FHandle) DeallocateHWnd(FHandle);
  if (Application == this) Application = nullptr;
}

// The program's window exists from the start, so that it hears the
// settings changes; the settings themselves are read now. Units start once
// the window system runs: they make cursors and brushes.
void TApplication::Initialize() {
  // An already installed window system is kept, so a program or test can install its own backend
  // before calling Initialize.
  if (!WindowSystemOrNull()) InitWindowSystem(CreateDefaultBackend());
  // Called only for its side effect: the hidden window is created here if it does not exist yet.
  Handle();
  if (FUpdateFormatSettings) ReadFormatSettings();
  InitializeUnits();
  // The static flag registers DoneApplication with atexit only once, even if Initialize is called
  // again.
  static bool exitHandlerInstalled = false;
  if (!exitHandlerInstalled) std::atexit(DoneApplication);
  exitHandlerInstalled = true;
}

HWND TApplication::Handle() {
  // A handle that no longer names a window is replaced by a new one, so callers always get a live
  // window.
  if (!IsWindow(FHandle)) FHandle = AllocateHWnd([this](TMessage& Message) { WndProc(Message); });
  return FHandle;
}

void TApplication::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    // Any timer message on this window is treated as the hint timer's.
    case WM_TIMER: HintTimerExpired(); return;
    case WM_SETTINGCHANGE:
      if (FUpdateFormatSettings) ReadFormatSettings();
      return;
    case CM_ACTIVATE:
      if (OnActivate) OnActivate(this);
      return;
    case CM_DEACTIVATE:
      if (OnDeactivate) OnDeactivate(this);
      return;
    case CM_APPKEYDOWN:
      // A nonzero Result tells the sender that a main-form shortcut consumed the key.
      Message.Result = IsShortCut(WORD(Message.WParam), KeyDataToShiftState(Message.LParam));
      return;
    case CM_APPSYSCOMMAND: Message.Result = PassSysCommandToMainForm(Message); return;
  }
}

// A key no control of another form took may be a shortcut of the main form.
bool TApplication::IsShortCut(WORD Key, TShiftState Shift) {
  // Shortcuts are refused while the main form has no window or that window is disabled, for
  // example under a modal dialog.
  return FMainForm && FMainForm->HandleAllocated() && IsWindowEnabled(FMainForm->HandleOrNull()) &&
         FMainForm->IsShortCut(Key, Shift);
}

// Alt in a form without a menu opens the main form's menu.
bool TApplication::PassSysCommandToMainForm(TMessage& Message) {
  if (!FMainForm || !FMainForm->HandleAllocated()) return false;
  HWND main = FMainForm->HandleOrNull();
  // A disabled or hidden main form does not get the command, and the false result tells the sender
  // it was not passed on.
  if (!IsWindowEnabled(main) || !IsWindowVisible(main)) return false;
  SendMessage(main, WM_SYSCOMMAND, Message.WParam, Message.LParam);
  return true;
}

TCustomForm* TApplication::CreateForm(const TMetaClass* FormClass) {
  // The InheritsFrom check is what allows the static_cast below. The application owns every form
  // it creates, so DestroyComponents frees them.
  if (!FormClass->InheritsFrom(TCustomForm::StaticClass()))
    throw EInvalidOperation(FormClass->ClassName() + " is not a form class");
  auto* form = static_cast<TCustomForm*>(FormClass->Create(this));
  // Only the first form created gets its window at once and becomes the main form; later forms do
  // not replace it.
  if (!FMainForm) {
    form->HandleNeeded();
    FMainForm = form;
  }
  return form;
}

bool TApplication::Active() const { return GetActiveWindow() != nullptr; }

// --- the loop ---------------------------------------------------------------------

void TApplication::Run() {
  // Without a main form there is nothing to show, so the loop never starts.
  if (!FMainForm) return;
  FMainForm->SetVisible(true);
  while (!FTerminated) {
    try {
      HandleMessage();
    } catch (...) {
      // An exception from one message or idle pass is shown, and the loop continues with the next
      // message.
      HandleException(this);
    }
  }
}

void TApplication::Terminate() {
  FTerminated = true;
  // The posted quit message wakes a loop that is blocked in WaitMessage, so it sees FTerminated.
  PostQuitMessage(0);
}

void TApplication::HandleMessage() {
  MSG message;
  // Idle runs only when the queue was empty.
  if (!ProcessMessage(message)) Idle();
}

void TApplication::ProcessMessages() {
  MSG message;
  while (ProcessMessage(message)) {
  }
}

bool TApplication::ProcessMessage(MSG& Msg) {
  // False means the queue was empty; true means one message was taken, whether or not it was
  // handled.
  if (!PeekMessage(&Msg, nullptr, 0, 0, PM_REMOVE)) return false;
  if (Msg.message == WM_QUIT) {
    FTerminated = true;
    // WM_QUIT counts as a taken message, so ProcessMessages goes on draining the queue after it.
    return true;
  }
  try {
    bool handled = false;
    if (OnMessage) OnMessage(Msg, handled);
    CancelHintOnInput(Msg);
    // A message marked handled by OnMessage, or a key message a control's CN_ handler accepted, is
    // neither translated nor dispatched.
    if (!handled && !IsKeyMsg(Msg)) {
      TranslateMessage(&Msg);
      DispatchMessage(&Msg);
    }
    // Enter and leave notices follow every pointer move at once rather than waiting for the next
    // idle pass.
    if (Msg.message == WM_MOUSEMOVE || Msg.message == WM_NCMOUSEMOVE) DoMouseIdle();
  } catch (...) {
    HandleException(this);
  }
  return true;
}

// Key messages go to the nearest control's dialog handling first (CN_KEYDOWN
// and the others), or to the window holding the capture (a drag).
bool TApplication::IsKeyMsg(MSG& Msg) {
  if (!IsKeyMessage(Msg.message)) return false;
  HWND target = GetCapture();
  if (!target) {
    target = Msg.hwnd;
    while (target && !FindControl(target)) target = GetParent(target);
    if (!target) target = Msg.hwnd;
  }
  // The message code is shifted by CN_BASE, and a nonzero reply means the key was consumed.
  return target && SendMessage(target, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

void TApplication::Idle() {
  TControl* control = DoMouseIdle();
  // With no control under the pointer, any pending or shown hint is cancelled.
  if (FShowHint && !FMouseControl) CancelHint();
  SetHintOf(control);
  bool done = true;
  try {
    if (OnIdle) OnIdle(this, done);
    // OnIdle may clear done to ask for another idle pass at once. Action updates then wait for a
    // pass that leaves done set.
    if (done) DoActionIdle();
  } catch (...) {
    HandleException(this);
  }
  // The loop blocks only when idling is done. Otherwise HandleMessage returns and Idle runs again
  // on the next turn.
  if (done && !FTerminated) WaitMessage();
}

// Tells controls the pointer entered or left them; while a control holds
// the capture, only it hears of it.
TControl* TApplication::DoMouseIdle() {
  TPoint p;
  GetCursorPos(&p);
  TControl* target = FindDragTarget(p, true);
  // Controls in design state take part neither in enter and leave nor in hints.
  if (target && target->ComponentState().Contains(csDesigning)) target = nullptr;
  if (FMouseControl == target) return target;
  TControl* capture = GetCaptureControl();
  // While some control holds the capture, only that control is told of entering or leaving.
  auto told = [capture](TControl* c) { return c && (!capture || c == capture); };
  // The leave handler may free the new target. The weak reference detects this, and FMouseControl
  // then becomes null instead of pointing at a freed control.
  TWeakRef watch(target ? target : FMouseControl);
  if (told(FMouseControl)) FMouseControl->Perform(CM_MOUSELEAVE);
  if (target && !watch.Alive()) target = nullptr;
  FMouseControl = target;
  if (told(FMouseControl)) FMouseControl->Perform(CM_MOUSEENTER);
  return FMouseControl;
}

void TApplication::DoActionIdle() {
  if (!Screen) return;
  for (int i = 0; i < Screen->CustomFormCount(); ++i) {
    TCustomForm* form = Screen->CustomForms(i);
    // Only forms whose windows exist and are visible and enabled update their actions.
    if (form->HandleAllocated() && IsWindowVisible(form->HandleOrNull()) && IsWindowEnabled(form->HandleOrNull()))
      form->UpdateActions();
  }
}

// --- exceptions ---------------------------------------------------------------------

void TApplication::HandleException(TObject* Sender) {
  try {
    // Rethrowing the current exception lets the catch clauses sort it by type. Standard exceptions
    // are wrapped in an Exception that carries their what() text.
    throw;
  } catch (const EAbort&) {
  } catch (const Exception& e) {
    if (OnException) OnException(Sender, e);
    else ShowException(e);
  } catch (const std::exception& e) {
    ShowException(Exception(e.what()));
  } catch (...) {
    ShowException(Exception("Unknown error"));
  }
}

void TApplication::ShowException(const Exception& E) {
  // A window holding the mouse capture is told to leave that mode before the message box opens.
  if (HWND capture = GetCapture()) SendMessage(capture, WM_CANCELMODE, 0, 0);
  std::string text = E.Message();
  // A period is added when the last character sorts after '.'. For example, "Disk full" becomes
  // "Disk full.", while "Done!" stays as it is, because '!' sorts before '.'.
  if (!text.empty() && text.back() > '.') text += '.';
  MessageBox(text, FTitle, UINT(MB_OK) | UINT(MB_ICONSTOP));
}

int TApplication::MessageBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  // An empty caption falls back to the application's title.
  return ShowMessageBox(Text, Caption.empty() ? FTitle : Caption, Flags);
}

void HandleApplicationException(TObject* Sender) {
  try {
    if (Application) {
      Application->HandleException(Sender);
      return;
    }
    // Without an application, the exception is rethrown here so the clauses below can print it to
    // the error stream.
    throw;
  } catch (const Exception& e) {
    std::cerr << e.Message() << '\n';
  } catch (const std::exception& e) {
    std::cerr << e.what() << '\n';
  } catch (...) {
    std::cerr << "Unknown error\n";
  }
}

// --- actions and bookkeeping --------------------------------------------------------

bool TApplication::ExecuteAction(TBasicAction* Action) {
  bool handled = false;
  if (OnActionExecute) OnActionExecute(Action, handled);
  return handled;
}

bool TApplication::UpdateAction(TBasicAction* Action) {
  bool handled = false;
  if (OnActionUpdate) OnActionUpdate(Action, handled);
  return handled;
}

void TApplication::ControlDestroyed(TControl* Control) {
  if (FMouseControl == Control) FMouseControl = nullptr;
  // Cancelling the hint also drops FHintControl, which would otherwise point at the freed control.
  if (FHintControl == Control) CancelHint();
  if (FHintWindow == Control) FHintWindow = nullptr;
}

void TApplication::FormDestroyed(TCustomForm* Form) {
  if (FMainForm == Form) FMainForm = nullptr;
}

void DoneApplication() {
  // Does nothing when there is no application or the window system is already gone.
  if (!Application || !WindowSystemOrNull()) return;
  // The hint is cancelled before the components are freed, so no hint state refers to a freed
  // control.
  Application->CancelHint();
  Application->DestroyComponents();
  FinalizeUnits([] { HandleDestroyingException(Application); });
  // std::exchange clears FHandle, so the destructor does not deallocate the same window a second
  // time.
  if (Application->FHandle) DeallocateHWnd(std::exchange(Application->FHandle, nullptr));
}
