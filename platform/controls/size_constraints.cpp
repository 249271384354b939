/*
 * Keeps four size limits for a control, each 0 or above, where 0 means no limit, and raises
 * OnChange through Change when a setter or Assign alters them. Each setter keeps a set maximum
 * from falling below its minimum by moving the other limit. Apply clamps a proposed size to the
 * limits that are set.
 */
#include "platform/controls/size_constraints.h"

#include <algorithm>

#include "platform/controls/control.h"
#include "platform/core/properties.h"

IMPLEMENT_CLASS_WITH(TSizeConstraints, TPersistent, nullptr, [](TMetaClass& cls) {
  TPropertyBuilder<TSizeConstraints> p(cls);
  p.Integer("MaxHeight", &TSizeConstraints::MaxHeight, &TSizeConstraints::SetMaxHeight, 0);
  p.Integer("MaxWidth", &TSizeConstraints::MaxWidth, &TSizeConstraints::SetMaxWidth, 0);
  p.Integer("MinHeight", &TSizeConstraints::MinHeight, &TSizeConstraints::SetMinHeight, 0);
  p.Integer("MinWidth", &TSizeConstraints::MinWidth, &TSizeConstraints::SetMinWidth, 0);
}, false);

// Copies the four fields directly, so the setters' checks are skipped, and raises a single change.
// Any other source goes to TPersistent::Assign.
void TSizeConstraints::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TSizeConstraints*>(Source);
  if (!other) {
    TPersistent::Assign(Source);
    return;
  }
  FMaxHeight = other->FMaxHeight;
  FMaxWidth = other->FMaxWidth;
  FMinHeight = other->FMinHeight;
  FMinWidth = other->FMinWidth;
  Change();
}

TPersistent* TSizeConstraints::GetOwner() const { return FControl; }

void TSizeConstraints::Change() {
  if (OnChange) OnChange(this);
}

void TSizeConstraints::SetLimit(int& Field, int Value) {
  if (Field == Value) return;
  // A negative value is stored as 0, meaning no limit: SetLimit(F, -5) leaves F at 0.
  Field = std::max(Value, 0);
}

// A maximum below the minimum lowers the minimum, and the other way round.
void TSizeConstraints::SetMaxHeight(int Value) {
  // Setting MaxHeight to 50 while MinHeight is 80 stores 50 and lowers MinHeight to 50. Setting it
  // to 0 only removes the maximum.
  if (FMaxHeight == Value) return;
  SetLimit(FMaxHeight, Value);
  if (FMaxHeight > 0 && FMaxHeight < FMinHeight) FMinHeight = FMaxHeight;
  Change();
}

void TSizeConstraints::SetMaxWidth(int Value) {
  if (FMaxWidth == Value) return;
  SetLimit(FMaxWidth, Value);
  if (FMaxWidth > 0 && FMaxWidth < FMinWidth) FMinWidth = FMaxWidth;
  Change();
}

void TSizeConstraints::SetMinHeight(int Value) {
  if (FMinHeight == Value) return;
  SetLimit(FMinHeight, Value);
  // Setting MinHeight to 120 while MaxHeight is 100 raises MaxHeight to 120; with MaxHeight 0 it
  // stays unlimited.
  if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMaxHeight = FMinHeight;
  Change();
}

void TSizeConstraints::SetMinWidth(int Value) {
  if (FMinWidth == Value) return;
  SetLimit(FMinWidth, Value);
  if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMaxWidth = FMinWidth;
  Change();
}

// Each axis is raised to its minimum and then lowered to its maximum. A width of 300 with MinWidth
// 100 and MaxWidth 200 comes out as 200, and a limit of 0 clamps nothing.
void TSizeConstraints::Apply(int& Width, int& Height) const {
  if (FMinWidth > 0) Width = std::max(Width, FMinWidth);
  if (FMaxWidth > 0) Width = std::min(Width, FMaxWidth);
  if (FMinHeight > 0) Height = std::max(Height, FMinHeight);
  if (FMaxHeight > 0) Height = std::min(Height, FMaxHeight);
}
