/*
 * Registers the fixture's container and its two recording editor classes with the component
 * system, publishing Style and StyleController for the recording editor, and gives each editor
 * class one descriptor chained to its parent class's descriptor.
 */
#include "container_fixture.h"

#include "platform/core/properties.h"

IMPLEMENT_COMPONENT(TRecordingContainer, TCustomqvContainer, nullptr);
namespace {

void PublishEditorProperties(TMetaClass& cls) { cls.Publish({"Style", "StyleController"}); }

}  // namespace

IMPLEMENT_COMPONENT(TRecordingEdit, TqvInplaceEdit, &PublishEditorProperties);
IMPLEMENT_COMPONENT(TOtherEdit, TRecordingEdit, nullptr);

const TqvInplaceEditClass& TRecordingEdit::StaticEditorClass() {
  static const TqvInplaceEditClass descriptor(TRecordingEdit::StaticClass(), &TqvInplaceEdit::StaticEditorClass());
  return descriptor;
}

const TqvInplaceEditClass& TOtherEdit::StaticEditorClass() {
  // The parent is TRecordingEdit's descriptor, so TOtherEdit's editor class inherits from it while
  // staying a distinct cache key.
  static const TqvInplaceEditClass descriptor(TOtherEdit::StaticClass(), &TRecordingEdit::StaticEditorClass());
  return descriptor;
}
