#pragma once
// Copying several settings into a row that has an inspector: one relayout
// at the end instead of one per setting, and the inspector's update count
// back where it was whatever the copy raises.

#include "inspector/qvInspct_control.h"

template <class Copy>
void WithinRowUpdate(TqvInspectorRow& Row, Copy&& CopySettings) {
  TCustomqvInspectorControl* inspector = Row.Inspector();
  if (inspector) inspector->BeginUpdate();
  try {
    CopySettings();
  } catch (...) {
    if (inspector) inspector->EndUpdate();
    throw;
  }
  if (inspector) inspector->EndUpdate();
}
