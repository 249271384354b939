#pragma once
// The data-bound mask row: the field's text typed through the field's edit
// mask until the row has a mask of its own.
// Unit qvDBInRw.

#include <string>

#include "inspector/data/field_binding.h"
#include "inspector/rows/mask_row.h"

class TqvInspectorDBMaskRow : public TqvInspectorDBValue<TqvInspectorMaskRow> {
  DECLARE_CLASS(TqvInspectorDBMaskRow, TqvInspectorMaskRow)
public:
  using TqvInspectorDBValue::TqvInspectorDBValue;

  std::string GetDefaultEditMask() override;
};
