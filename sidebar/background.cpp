// The side bar's gradient settings; every change relays the side bar out.
// Unit qvsbar.
#include "platform/core/properties.h"
#include "sidebar/side_bar.h"

namespace {
// The names FillStyle is streamed under, one for each fill style in order.
const TEnumInfo FillStyleInfo{"bfsNone", "bfsHorz", "bfsVert"};

// Publishes the four properties with their defaults: both colours clGrayText, no fill and a step
// of 2. Each one is written through its setter.
void PublishBackGroundProperties(TMetaClass& cls) {
  using T = TqvSideBarBackGround;
  TPropertyBuilder<T> b(cls);
  b.Integer("BeginColor", &T::BeginColor, &T::SetBeginColor, clGrayText, &ColorIdentMap());
  b.Integer("EndColor", &T::EndColor, &T::SetEndColor, clGrayText, &ColorIdentMap());
  b.Enum("FillStyle", &T::FillStyle, &T::SetFillStyle, FillStyleInfo, bfsNone);
  b.Integer("Step", &T::Step, &T::SetStep, 2);
}
}  // namespace

IMPLEMENT_OBJECT(TqvSideBarBackGround, TPersistent, PublishBackGroundProperties);

// Copies the four fields directly instead of through the setters, so the listener hears one change
// rather than up to four. Any other source goes to TPersistent::Assign.
void TqvSideBarBackGround::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvSideBarBackGround*>(Source);
  if (!source) return TPersistent::Assign(Source);
  FBeginColor = source->FBeginColor;
  FEndColor = source->FEndColor;
  FFillStyle = source->FFillStyle;
  FStep = source->FStep;
  Changed();
}

void TqvSideBarBackGround::SetBeginColor(TColor Value) {
  if (Value == FBeginColor) return;
  FBeginColor = Value;
  Changed();
}

void TqvSideBarBackGround::SetEndColor(TColor Value) {
  if (Value == FEndColor) return;
  FEndColor = Value;
  Changed();
}

void TqvSideBarBackGround::SetFillStyle(TqvSideBarFillStyle Value) {
  if (Value == FFillStyle) return;
  FFillStyle = Value;
  Changed();
}

// Zero or a negative step is ignored and the former step stays.
void TqvSideBarBackGround::SetStep(int Value) {
  if (Value <= 0 || Value == FStep) return;
  FStep = Value;
  Changed();
}

// With no OnChange handler a change is only stored.
void TqvSideBarBackGround::Changed() {
  if (OnChange.Assigned()) OnChange(this);
}
