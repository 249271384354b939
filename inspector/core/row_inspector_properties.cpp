// The events of the inspector with rows: entered as protected, published
// with the core's properties by the inspectors that appear in forms.
// Unit qvInspct.
#include "inspector/core/row_inspector.h"
#include "platform/core/properties.h"

namespace {

using InspectorControl = TCustomqvInspectorControl;

void EnterControlProperties(TMetaClass& cls) {
  TPropertyBuilder<InspectorControl> p(cls, TVisibility::Protected);
  p.Event("OnDrawCaption", &InspectorControl::OnDrawCaption);
  p.Event("OnDrawValue", &InspectorControl::OnDrawValue);
  p.Event("OnEditChange", &InspectorControl::OnEditChange);
  p.Event("OnEditing", &InspectorControl::OnEditing);
  p.Event("OnEdited", &InspectorControl::OnEdited);
  p.Event("OnEditValidate", &InspectorControl::OnEditValidate);
  p.Event("OnGetEditColor", &InspectorControl::OnGetEditColor);
  p.Event("OnGetEditFont", &InspectorControl::OnGetEditFont);
  p.String("RegistryPath", &InspectorControl::RegistryPath, &InspectorControl::SetRegistryPath);
}

}  // namespace

IMPLEMENT_ABSTRACT(TCustomqvInspectorControl, TCustomqvInspector, &EnterControlProperties);

void TCustomqvInspectorControl::PublishProperties(TMetaClass& cls) {
  TCustomqvInspector::PublishProperties(cls);
  cls.Publish({"RegistryPath", "OnDrawCaption", "OnDrawValue", "OnEditChange", "OnEditing", "OnEdited",
               "OnEditValidate", "OnGetEditColor", "OnGetEditFont"});
}
