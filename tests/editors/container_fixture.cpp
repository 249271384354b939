#include "container_fixture.h"

#include "platform/core/properties.h"

IMPLEMENT_COMPONENT(TRecordingContainer, TCustomqvContainer, nullptr);
IMPLEMENT_COMPONENT(TRecordingEdit, TqvInplaceEdit, nullptr);
IMPLEMENT_COMPONENT(TOtherEdit, TRecordingEdit, nullptr);

const TqvInplaceEditClass& TRecordingEdit::StaticEditorClass() {
  static const TqvInplaceEditClass descriptor(TRecordingEdit::StaticClass(), &TqvInplaceEdit::StaticEditorClass());
  return descriptor;
}

const TqvInplaceEditClass& TOtherEdit::StaticEditorClass() {
  static const TqvInplaceEditClass descriptor(TOtherEdit::StaticClass(), &TRecordingEdit::StaticEditorClass());
  return descriptor;
}
