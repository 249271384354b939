#pragma once
// Several changes to an inspector, or several settings copied into a row
// that has one: one relayout at the end instead of one per change, and the
// inspector's update count back where it was whatever the work raises.
// Unit qvInspct.

#include "inspector/core/row_inspector.h"

// Inspector may be none: the work then runs alone.
template <class Work>
void WithinUpdate(TCustomqvInspector* Inspector, Work&& DoWork) {
  if (Inspector) Inspector->BeginUpdate();
  try {
    DoWork();
  } catch (...) {
    if (Inspector) Inspector->EndUpdate();
    throw;
  }
  if (Inspector) Inspector->EndUpdate();
}

template <class Copy>
void WithinRowUpdate(TqvInspectorRow& Row, Copy&& CopySettings) {
  WithinUpdate(Row.Inspector(), CopySettings);
}
