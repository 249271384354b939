/*
 * Registers the test inspector and fake editor classes, giving the fake editor one shared
 * descriptor built on the base editor's.
 */
#include "tests/inspector/inspector_fixture.h"

IMPLEMENT_COMPONENT(TTestInspector, TCustomqvInspector, &TCustomqvInspector::PublishProperties);
IMPLEMENT_COMPONENT(TFakeEdit, TqvInplaceEdit, nullptr);

const TqvInplaceEditClass& TFakeEdit::StaticEditorClass() {
  static const TqvInplaceEditClass descriptor(TFakeEdit::StaticClass(), &TqvInplaceEdit::StaticEditorClass());
  return descriptor;
}
