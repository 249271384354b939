// The container unit's process-wide objects: the shadow brush and the
// default style controller, made at the unit's start-up and freed at its
// finalisation, after every editor that listens to the controller is gone.
// Unit qvCntner.

#include <utility>

#include "editors/framework/editor_class.h"
#include "editors/framework/edit_style.h"
#include "platform/core/units.h"
#include "platform/gfx/color.h"
#include "platform/gfx/dc.h"

namespace {

HBRUSH ShadowBrush = nullptr;
TqvEditStyleController* DefaultController = nullptr;

void StartContainerUnit() {
  ShadowBrush = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  DefaultController = new TqvEditStyleController(nullptr);
}

void FinishContainerUnit() {
  FreeAndNil(DefaultController);
  DeleteObject(std::exchange(ShadowBrush, nullptr));
}

const bool ContainerUnitRegistered = RegisterUnit({"qvCntner", {"qvUtils"}, StartContainerUnit, FinishContainerUnit});

}  // namespace

HBRUSH EditShadowBrush() { return ShadowBrush; }

TqvEditStyleController* DefaultEditStyleController() { return DefaultController; }
