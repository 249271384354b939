// TApplication: the hint machinery.

#include "platform/controls/application.h"
#include "platform/controls/screen.h"
#include "platform/controls/shortcuts.h"
#include "platform/controls/win_control.h"
#include "platform/core/weak_ref.h"
#include "platform/win/cursor.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"

namespace {
constexpr uintptr_t HintTimerId = 1;
// The hint shows below the pointer's arrow.
constexpr int CursorHeightMargin = 20;

// The control that shows hints for Control: itself or its nearest parent
// with ShowHint.
TControl* HintControlOf(TControl* Control) {
  while (Control && !Control->ShowHint()) Control = Control->Parent();
  // A hint control in design state shows no hint.
  if (Control && Control->ComponentState().Contains(csDesigning)) return nullptr;
  return Control;
}

// The text comes from the nearest control with a non-empty hint. This may be a different control
// from the one HintControlOf chose by ShowHint.
std::string HintTextOf(TControl* Control) {
  for (; Control; Control = Control->Parent())
    if (!Control->Hint().empty()) return Control->Hint();
  return {};
}

std::string WithShortCut(TControl* Control, std::string Hint) {
  // Only a TCustomAction with a nonzero shortcut adds the shortcut text; any other action leaves
  // the hint unchanged.
  auto* action = dynamic_cast<TCustomAction*>(Control->Action());
  if (action && action->ShortCut() != 0) Hint += " (" + ShortCutToText(action->ShortCut()) + ")";
  return Hint;
}
}  // namespace

void TApplication::SetHint(const std::string& Value) {
  // OnHint fires only when the text really changes, not on every idle pass.
  if (FHint == Value) return;
  FHint = Value;
  if (OnHint) OnHint(this);
}

void TApplication::SetHintOf(TControl* Control) { SetHint(GetLongHint(HintTextOf(Control))); }

void TApplication::SetShowHint(bool Value) {
  if (FShowHint == Value) return;
  FShowHint = Value;
  // Turning hints off also removes a hint that is showing or pending.
  if (!Value) CancelHint();
}

void TApplication::HintMouseMessage(TControl* Control, TMessage& Message) {
  TPoint screenPoint = Control->ClientToScreen(LParamToPoint(Message.LParam));
  // The hint follows the control under the pointer, which may be a child of Control, not Control
  // itself.
  TControl* hintControl = HintControlOf(FindDragTarget(screenPoint, true));
  if (!hintControl || !FShowHint) {
    CancelHint();
    return;
  }
  // Moves within the hinted control's cursor rectangle keep the current hint and timer. This also
  // holds after the hide timer hid the window, because FHintControl stays set, so the hint does
  // not come back until the pointer leaves.
  if (hintControl == FHintControl && PtInRect(FHintCursorRect, screenPoint)) return;
  bool wasActive = FHintActive;
  CancelHint();
  // CancelHint clears FHintActive, so the flag is restored. When moving from a shown hint to
  // another control, the short pause (50 ms by default) applies instead of the full one (500 ms).
  FHintActive = wasActive;
  FHintControl = hintControl;
  StartHintTimer(wasActive ? FHintShortPause : FHintPause, true);
}

void TApplication::ActivateHint(TPoint CursorPos) {
  FHintActive = false;
  // By the time the show timer fires, the pointer may be over another control, and then nothing is
  // shown.
  if (!FShowHint || !FHintControl || FHintControl != HintControlOf(FindDragTarget(CursorPos, true))) {
    CancelHint();
    return;
  }
  THintInfo info;
  info.HintControl = FHintControl;
  info.HintPos = {CursorPos.X, CursorPos.Y + CursorHeightMargin};
  // Without a Screen, the width limit falls back to 640 pixels.
  info.HintMaxWidth = Screen ? Screen->Width() : 640;
  info.HintColor = FHintColor;
  info.CursorRect = FHintControl->ClientRect();
  info.CursorPos = FHintControl->ScreenToClient(CursorPos);
  info.HintStr = GetShortHint(HintTextOf(FHintControl));
  if (FHintShortCuts) info.HintStr = WithShortCut(FHintControl, info.HintStr);
  info.HideTimeout = FHintHidePause;
  TWeakRef watch(FHintControl);
  // The control vetoes the hint by returning nonzero from CM_HINTSHOW. OnShowHint may then veto it
  // too, or change the text and placement.
  bool canShow = FHintControl->Perform(CM_HINTSHOW, 0, PackRecord<CM_HINTSHOW>(&info)) == 0;
  if (canShow && OnShowHint) OnShowHint(info.HintStr, canShow, info);
  // Either handler may free the hint control, and then nothing more is done with it.
  if (!watch.Alive()) return;
  FHintActive = canShow;
  if (!FHintActive || info.HintStr.empty()) {
    // A vetoed or empty hint may ask to be retried after ReshowTimeout milliseconds.
    if (info.ReshowTimeout > 0) StartHintTimer(info.ReshowTimeout, true);
    return;
  }
  if (!FHintWindow) FHintWindow = new THintWindow(this);
  FHintWindow->SetColor(info.HintColor);
  // CalcHintRect gives the size at the origin, and the offset moves it to HintPos, 20 pixels below
  // the pointer.
  TRect r = FHintWindow->CalcHintRect(info.HintMaxWidth, info.HintStr, info.HintData);
  OffsetRect(r, info.HintPos.X, info.HintPos.Y);
  FHintWindow->ActivateHintData(r, info.HintStr, info.HintData);
  TPoint origin = FHintControl->ClientOrigin();
  FHintCursorRect = info.CursorRect;
  // The rectangle is kept in screen coordinates, because HintMouseMessage compares it with screen
  // points.
  OffsetRect(FHintCursorRect, origin.X, origin.Y);
  if (info.HideTimeout > 0) StartHintTimer(info.HideTimeout, false);
  else StopHintTimer();
}

void TApplication::CancelHint() {
  if (!FHintControl) return;
  HideHint();
  FHintControl = nullptr;
  FHintActive = false;
  StopHintTimer();
}

void TApplication::HideHint() {
  if (FHintWindow && FHintWindow->HandleAllocated()) FHintWindow->ReleaseHandle();
}

void TApplication::StartHintTimer(int Pause, bool Show) {
  StopHintTimer();
  FHintTimerShows = Show;
  // A pause of zero or less becomes 1 ms, so the timer always fires. Handle() creates the window
  // if it does not exist yet.
  FHintTimerRunning = SetTimer(Handle(), HintTimerId, UINT(std::max(Pause, 1))) != 0;
}

void TApplication::StopHintTimer() {
  if (!FHintTimerRunning) return;
  FHintTimerRunning = false;
  // FHandle can be used directly, because the flag is set only after SetTimer succeeded on that
  // window.
  KillTimer(FHandle, HintTimerId);
}

void TApplication::HintTimerExpired() {
  bool shows = FHintTimerShows;
  StopHintTimer();
  // A hide timer only releases the hint window; FHintControl and the cursor rectangle remain.
  if (!shows) {
    HideHint();
    return;
  }
  TPoint p;
  GetCursorPos(&p);
  ActivateHint(p);
}

// Pressing keys or buttons, or commands, end the hint.
void TApplication::CancelHintOnInput(const MSG& Msg) {
  UINT m = Msg.message;
  // Plain mouse moves do not count as input: only codes above WM_MOUSEMOVE up to WM_MOUSELAST,
  // meaning buttons and wheel, end the hint.
  bool input = IsKeyMessage(m) || (m > WM_MOUSEMOVE && m <= WM_MOUSELAST) || m == WM_NCMOUSEMOVE ||
               m == WM_COMMAND || m == CM_ACTIVATE || m == CM_DEACTIVATE || m == CM_APPKEYDOWN ||
               m == CM_APPSYSCOMMAND;
  if (input && FHintWindow && FHintWindow->HandleAllocated() && IsWindowVisible(FHintWindow->HandleOrNull()))
    CancelHint();
}
