// The editing cycle. A value reaches the data only through PostEditor
// (before a navigation key acts, at a mouse press); hiding the editor never
// writes, since HideEditor forgets the edited node before it applies.
// Unit qvInspct.

#include "editors/text/text_editor.h"
#include "inspector/core/inspector.h"
#include "inspector/core/screen_canvas.h"
#include "platform/win/paint.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"

// If any one of these checks fails, no editor may be shown; UpdateEditor then hides an editor that
// is already in the container.
bool TCustomqvInspector::CanShowEditor() {
  return FOptions.Contains(ioEditing) && FFocusedNode && !IsCategoryNode(FFocusedNode) &&
         !ComponentState().Contains(csDesigning) && !IsLocked() && HandleAllocated() && FState != imsDragging &&
         !IsCustomizing();
}

// Node is not used: every line gets the editor that GetEditor returns for the text editor class.
TqvInplaceEdit* TCustomqvInspector::CreateEditor(TqvInspectorNode* Node) {
  return GetEditor(TqvInplaceTextEdit::StaticEditorClass());
}

void TCustomqvInspector::InitEditor(TqvInplaceEdit* Editor) {
  Editor->SetApplyingValue(false);
  TScreenCanvas screen;
  // The editor colour is mapped to the nearest colour the screen device can show.
  Editor->SetColor(TColor(GetNearestColor(screen.DC(), ColorToRGB(EditorColor()))));
  Editor->SetFont(EditorFont());
  Editor->SetTextOffsets(Rect(1, 0, 0, 0));
}

TRect TCustomqvInspector::GetEditRect(TqvInspectorNode* Node) {
  TRect lineRect;
  // A node with no line in the current view gets an empty rectangle.
  if (!FindLineRect(BuildViewInfo(), Node, lineRect)) return {};
  TRect value = CalcRowRects(Node, lineRect).Value;
  // The grid line width is taken off the bottom so the editor leaves the grid line under the cell
  // visible.
  value.Bottom -= FMetrics.GridLineWidth;
  return value;
}

std::string TCustomqvInspector::GetEditingText() {
  return FOptions.Contains(ioEditing) && FEditor ? FEditor->GetValueText() : std::string();
}

void TCustomqvInspector::SetEditingText(const std::string& Text) {
  if (FOptions.Contains(ioEditing) && FEditor) FEditor->ReplaceText(Text);
}

bool TCustomqvInspector::EditorWantsTab() {
  // The high bit of GetKeyState is set while Ctrl is down, so Ctrl+Tab is never kept for the
  // editor.
  return FOptions.Contains(ioTabs) && !(GetKeyState(VK_CONTROL) & 0x8000);
}

bool TCustomqvInspector::IsDynamicSizing() {
  // Row sizing never resizes live, even with ioDynamicColumnSizing, so DrawSizingLine still draws
  // its line for it.
  return FOptions.Contains(ioDynamicColumnSizing) && FState != imsRowSizing;
}

void TCustomqvInspector::LoadCurrentEditor() {
  // The edited node is set before loading, so the load and any later post refer to the node that
  // was focused at this moment.
  FEditedNode = FFocusedNode;
  BeginEditorLoad();
  try {
    InitEditor(FEditor);
    TVariant value;
    LoadEditValue(FEditedNode, FEditor, value);
    // Modified is cleared after the load so that loading does not count as an edit; KeyDown tests
    // this flag at the ends of the list.
    FEditor->SetModified(false);
    if (IsReadOnly()) FEditor->SetReadOnly(true);
    FEditor->FocusChanged(true);
  } catch (...) {
    EndEditorLoad();
    throw;
  }
  EndEditorLoad();
}

void TCustomqvInspector::UpdateEditor(bool AShow, bool AReload) {
  if (!CanShowEditor()) {
    if (FEditor && FEditor->IsShownInContainer()) HideEditor();
    return;
  }
  // If no show was asked and neither the inspector nor its editor has focus, the value may be
  // reloaded in place, but the editor is neither moved nor shown.
  if (!AShow && !Focused() && !(FEditor && FEditor->Focused())) {
    if (FEditor && AReload) LoadCurrentEditor();
    return;
  }
  const TRect cell = GetEditRect(FFocusedNode);
  TqvInplaceEdit* found = FindEditor(FFocusedNode);
  // If the same editor is still on the same node, it is only moved to the cell.
  if (found && found == FEditor && FEditedNode == FFocusedNode) {
    TRect shown = FEditor->BoundsRect();
    InflateRect(shown, -2, -2);
    // The editor bounds, shrunk by 2 pixels on each side, are compared with the cell. A match on a
    // shown editor, with no show asked, needs no work.
    if (shown == cell && !AShow && FEditor->IsShownInContainer()) return;
    FEditor->HideEditor();
    FEditor->ShowEditorAt(cell);
    FEditor->CaretToEnd();
    return;
  }
  // The edited node is cleared first so that ApplyEditor(false) hides the former editor without
  // writing its value.
  FEditedNode = nullptr;
  ApplyEditor(false);
  FEditor = found ? found : CreateEditor(FFocusedNode);
  LoadCurrentEditor();
  FEditor->ShowEditorAt(cell);
}

void TCustomqvInspector::ShowEditor() {
  if (FOptions.Contains(ioEditing) && FFocusedNode) UpdateEditor(true, false);
}

void TCustomqvInspector::DoExit() {
  HideEditor();
  TCustomqvContainer::DoExit();
}

void TCustomqvInspector::RefreshEditor() {
  FEditedNode = nullptr;
  UpdateEditor(false, true);
}

void TCustomqvInspector::PostEditor() {
  // A value is written only while an editor is shown and bound to a node.
  if (!FEditor || !FEditor->IsShownInContainer() || !FEditedNode) return;
  FEditor->CheckValue();
  ApplyEditor(true);
}

void TCustomqvInspector::HideEditor() {
  FEditedNode = nullptr;
  ApplyEditor(false);
  FEditor = nullptr;
}

void TCustomqvInspector::ApplyEditor(bool KeepEditor) {
  if (!FEditor) return;
  FEditor->SetApplyingValue(true);
  const bool hadFocus = FEditor->Focused();
  // Nothing is posted for an editor being destroyed or one not bound to a node; it is still hidden
  // below when not kept.
  if (!FEditor->ComponentState().Contains(csDestroying) && FEditedNode) {
    try {
      TVariant value;
      PostEditValue(FEditedNode, FEditor, value);
    } catch (...) {
      // The failure is rethrown after cleanup; the editor stays shown only when KeepEditor was
      // asked.
      HandleFailedWrite(KeepEditor);
      throw;
    }
  }
  if (!KeepEditor) {
    FEditedNode = nullptr;
    FEditor->HideEditor();
  }
  // Focus comes back to the inspector if the editor is kept or if the editor held focus.
  if ((KeepEditor || hadFocus) && Visible() && CanFocus()) SetFocus();
}

void TCustomqvInspector::HandleFailedWrite(bool KeepEditor) {
  // When the editor is kept, the failed node is scrolled into view and repainted at once, so the
  // user sees the value that was refused.
  if (KeepEditor && FEditedNode) {
    MakeNodeVisible(FEditedNode);
    Update();
  }
  // Stopping the scroll timer and clearing the press state ends any mouse press that started the
  // write.
  if (HandleAllocated()) KillTimer(Handle(), InspectorScrollTimer);
  FState = imsNone;
  FPressedNode = nullptr;
}
