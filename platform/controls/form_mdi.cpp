// TCustomForm: MDI frames and documents, and the form's icon.

#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/form.h"
#include "platform/controls/screen.h"
#include "platform/gfx/icon.h"
#include "platform/win/focus.h"
#include "platform/win/mdi_client.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_pos.h"

HWND TCustomForm::ClientHandle() const { return IsWindow(FClientHandle) ? FClientHandle : nullptr; }

std::vector<TCustomForm*> TCustomForm::MDIChildList() const {
  std::vector<TCustomForm*> children;
  HWND client = ClientHandle();
  if (!client || !Screen) return children;
  for (int i = 0; i < Screen->CustomFormCount(); ++i) {
    TCustomForm* form = Screen->CustomForms(i);
    if (form->FFormStyle == fsMDIChild && form->HandleAllocated() && GetParent(form->Handle()) == client)
      children.push_back(form);
  }
  return children;
}

int TCustomForm::MDIChildCount() const { return int(MDIChildList().size()); }

TCustomForm* TCustomForm::MDIChildren(int Index) const { return MDIChildList().at(size_t(Index)); }

TCustomForm* TCustomForm::ActiveMDIChild() const {
  HWND client = ClientHandle();
  if (!client) return nullptr;
  HWND active = HandleFromParam<HWND>(uintptr_t(SendMessage(client, WM_MDIGETACTIVE, 0, 0)));
  return dynamic_cast<TCustomForm*>(FindControl(active));
}

void TCustomForm::SetIcon(TIcon* Value) { FIcon->Assign(Value); }

// The frame's client window comes with the frame's own. Documents whose
// windows went with a former frame window show again in the new one.
void TCustomForm::CreateWnd() {
  TWinControl::CreateWnd();
  if (FFormStyle != fsMDIForm) return;
  FClientHandle = CreateWindowEx(WS_EX_CLIENTEDGE, MDICLIENT, "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0,
                                 ClientWidth(), ClientHeight(), Handle());
  Realign();
  if (!Screen || Application->MainForm() != this) return;
  for (int i = 0; i < Screen->CustomFormCount(); ++i) {
    TCustomForm* form = Screen->CustomForms(i);
    if (form->FFormStyle == fsMDIChild && form->Visible() && !form->HandleAllocated()) form->UpdateControlState();
  }
}

// The client takes what the aligned controls leave, below them.
void TCustomForm::AlignControls(TControl* AControl, TRect& Rect) {
  TWinControl::AlignControls(AControl, Rect);
  if (HWND client = ClientHandle())
    SetWindowPos(client, HWND_BOTTOM, Rect.Left, Rect.Top, std::max(Rect.Width(), 0), std::max(Rect.Height(), 0),
                 SWP_NOACTIVATE);
}

void TCustomForm::MakeMDIChildParams(TCreateParams& Params) {
  TCustomForm* frame = Application ? Application->MainForm() : nullptr;
  if (!frame || frame == this || frame->FFormStyle != fsMDIForm)
    throw EInvalidOperation("Cannot create form. No MDI forms are currently active");
  frame->HandleNeeded();
  Params.WndParent = frame->ClientHandle();
  Params.Style = (Params.Style & ~DWORD(WS_POPUP)) | WS_CHILD | WS_CLIPSIBLINGS;
  Params.ExStyle = (Params.ExStyle & ~DWORD(WS_EX_TOPMOST)) | WS_EX_MDICHILD;
}

// A document is active while it is its frame's active child; it takes the
// focus only when the frame has the activation.
void TCustomForm::WMMDIActivate(TMessage& Message) {
  bool gaining = HandleFromParam<HWND>(uintptr_t(Message.LParam)) == Handle();
  if (gaining && GetActiveWindow() == GetAncestor(Handle(), GA_ROOT)) SetActive(true);
  else FActive = gaining;
}

void TCustomForm::WMGetIcon(TMessage& Message) {
  TIcon* icon = !FIcon->Empty() || !Application ? FIcon.get() : Application->Icon();
  Message.Result = reinterpret_cast<LRESULT>(icon->Handle());
}
