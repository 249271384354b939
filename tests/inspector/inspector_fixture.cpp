#include "tests/inspector/inspector_fixture.h"

IMPLEMENT_COMPONENT(TTestInspector, TCustomqvInspector, nullptr);
