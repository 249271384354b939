#include "bars/qvbar_control.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<const TCustomqvBarControl*>& LiveBarControls() {
  static std::vector<const TCustomqvBarControl*> controls;
  return controls;
}
}  // namespace

TCustomqvBarControl::TCustomqvBarControl() { LiveBarControls().push_back(this); }

TCustomqvBarControl::~TCustomqvBarControl() { std::erase(LiveBarControls(), this); }

bool IsBarControlAlive(const TCustomqvBarControl* Control) {
  auto& controls = LiveBarControls();
  return Control && std::find(controls.begin(), controls.end(), Control) != controls.end();
}
