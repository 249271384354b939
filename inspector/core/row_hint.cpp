// Row hints: the whole text of a cut-off caption or value at once, or a
// row's own hint after a delay, in a hint window over the cell.
// Unit qvInspct.
#include "inspector/core/inspector.h"
#include "platform/win/cursor.h"
#include "platform/win/timers.h"

namespace {

constexpr UINT RowHintDelay = 1000;
constexpr UINT RowHintShowTime = 5000;

}  // namespace

void TCustomqvInspector::SetShowRowHint(bool Value) {
  if (Value == FShowRowHint) return;
  FShowRowHint = Value;
  // The control's own hint and the row hints would cover each other.
  if (Value) SetShowHint(false);
}

void TCustomqvInspector::CMShowHintChanged(TMessage& Message) {
  TCustomqvContainer::CMShowHintChanged(Message);
  if (ShowHint()) FShowRowHint = false;
}

// From MouseMove: a new cell asks for its hint once; anything else forgets
// the cell asked for.
void TCustomqvInspector::TrackRowHint() {
  if (!FShowRowHint) return;
  const bool overCell = (FHitInfo.Kind == ihCaption || FHitInfo.Kind == ihValue) && FHitInfo.Node;
  if (FState != imsNone || !overCell) {
    ForgetRowHint();
    return;
  }
  if (FHitInfo.Node == FHintNode && FHitInfo.Kind == FHintKind && FHitInfo.CellIndex == FHintCellIndex) return;
  UpdateRowHint(true);
  FHintNode = FHitInfo.Node;
  FHintKind = FHitInfo.Kind;
  FHintCellIndex = FHitInfo.CellIndex;
}

void TCustomqvInspector::ForgetRowHint() {
  FHintNode = nullptr;
  FHintKind = ihOutside;
  FHintCellIndex = -1;
}

void TCustomqvInspector::UpdateRowHint(bool Delayed) {
  HideRowHint();
  TPoint cursor;
  GetCursorPos(&cursor);
  const TqvInspectorHitInfo hit = GetHitInfo(ScreenToClient(cursor));
  const bool forValue = hit.Kind == ihValue;
  if ((hit.Kind != ihCaption && !forValue) || !hit.Node) return;
  TRect lineRect;
  if (!FindLineRect(BuildViewInfo(), hit.Node, lineRect)) return;
  lineRect.Bottom -= FMetrics.GridLineWidth;
  const TqvInspectorCellParts parts = CalcRowRects(hit.Node, lineRect);
  const TRect& cell = forValue ? parts.Value : parts.Caption;
  int x = cell.Left - (forValue ? 1 : 2);
  const int y = lineRect.Top + FMetrics.CellFrameWidth - 2;
  bool isRowHint = false;
  std::string text;
  if (!GetRowHint(hit.Node, hit.CellIndex, isRowHint, x, text, cell, forValue, hit.CellRect)) text.clear();
  if (!forValue && isRowHint && Delayed) {
    StartHintTimer(InspectorHintDelayTimer, RowHintDelay);
    return;
  }
  if (text.empty()) return;
  if (!FRowHintWindow) FRowHintWindow.reset(new TqvContainerHintWindow(nullptr));
  FRowHintWindow->ShowHintText(ClientToScreen({x, y}), 0, true, Font(), text);
  StartHintTimer(InspectorHintHideTimer, RowHintShowTime);
}

void TCustomqvInspector::StartHintTimer(uintptr_t Timer, UINT Period) {
  SetTimer(Handle(), Timer, Period);
  FHintTimerRunning[Timer - InspectorHintDelayTimer] = true;
}

void TCustomqvInspector::HideRowHint() {
  for (uintptr_t timer : {InspectorHintDelayTimer, InspectorHintHideTimer}) {
    bool& running = FHintTimerRunning[timer - InspectorHintDelayTimer];
    if (running && HandleAllocated()) KillTimer(Handle(), timer);
    running = false;
  }
  if (FRowHintWindow) FRowHintWindow->HideHint();
}
