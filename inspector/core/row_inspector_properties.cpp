// The events of the inspector with rows: entered as protected, published
// with the core's properties by the inspectors that appear in forms.
// Unit qvInspct.
#include "inspector/core/row_inspector.h"
#include "platform/core/properties.h"

namespace {

using C = TCustomqvInspectorControl;

void EnterControlProperties(TMetaClass& cls) {
  TPropertyBuilder<C> p(cls, TVisibility::Protected);
  p.Event("OnDrawCaption", &C::OnDrawCaption);
  p.Event("OnDrawValue", &C::OnDrawValue);
  p.Event("OnEditChange", &C::OnEditChange);
  p.Event("OnEditing", &C::OnEditing);
  p.Event("OnEdited", &C::OnEdited);
  p.Event("OnEditValidate", &C::OnEditValidate);
  p.Event("OnGetEditColor", &C::OnGetEditColor);
  p.Event("OnGetEditFont", &C::OnGetEditFont);
  p.String("RegistryPath", &C::RegistryPath, &C::SetRegistryPath);
}

}  // namespace

IMPLEMENT_ABSTRACT(TCustomqvInspectorControl, TCustomqvInspector, &EnterControlProperties);

void TCustomqvInspectorControl::PublishProperties(TMetaClass& cls) {
  TCustomqvInspector::PublishProperties(cls);
  cls.Publish({"RegistryPath", "OnDrawCaption", "OnDrawValue", "OnEditChange", "OnEditing", "OnEdited",
               "OnEditValidate", "OnGetEditColor", "OnGetEditFont"});
}
