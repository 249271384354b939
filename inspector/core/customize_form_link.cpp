// The customize form's side of the inspector: attaching it, telling it of
// changes, and keeping its bounds while it is hidden.
// Unit qvInspct.
#include "inspector/core/inspector.h"
#include "platform/win/message_queue.h"
#include "platform/win/message_send.h"
#include "platform/win/messages.h"

void TCustomqvInspector::AttachCustomizeForm(TCustomForm* Form) {
  if (Form == FCustomizeForm) return;
  DetachCustomizeForm();
  FCustomizeForm = Form;
  if (Form) Form->FreeNotification(this);
}

void TCustomqvInspector::DetachCustomizeForm() {
  if (FCustomizeForm) FCustomizeForm->RemoveFreeNotification(this);
  FCustomizeForm = nullptr;
}

// A burst of changes reaches the form as one message: none is posted while
// one waits in its queue.
void TCustomqvInspector::TellCustomizeForm() {
  if (!FCustomizeForm || !FCustomizeForm->HandleAllocated() || ComponentState().Contains(csDestroying)) return;
  const HWND form = FCustomizeForm->Handle();
  MSG waiting;
  if (PeekMessage(&waiting, form, WM_INSPECTOR_CHANGED, WM_INSPECTOR_CHANGED, PM_NOREMOVE)) return;
  PostMessage(form, WM_INSPECTOR_CHANGED, 0, 0);
}

void TCustomqvInspector::DoHideCustomizeForm() {
  if (!FCustomizeForm) return;
  FCustomizeLeft = FCustomizeForm->Left();
  FCustomizeTop = FCustomizeForm->Top();
  FCustomizeWidth = FCustomizeForm->Width();
  FCustomizeHeight = FCustomizeForm->Height();
  if (OnHideCustomizeForm.Assigned()) OnHideCustomizeForm(this);
}

void TCustomqvInspector::DoShowCustomizeForm() {
  if (!FCustomizeForm) return;
  if (FCustomizeWidth != NoBound || FCustomizeHeight != NoBound) {
    FCustomizeForm->SetWidth(FCustomizeWidth);
    FCustomizeForm->SetHeight(FCustomizeHeight);
  }
  if (FCustomizeLeft != NoBound || FCustomizeTop != NoBound) {
    FCustomizeForm->SetLeft(FCustomizeLeft);
    FCustomizeForm->SetTop(FCustomizeTop);
  }
  if (OnShowCustomizeForm.Assigned()) OnShowCustomizeForm(this);
}
