// The data-bound inspector's published properties. Its Options are its own
// set, which stands for the core's option word, so the core's Options is not
// published here.
// Unit qvDBInsp.
#include "inspector/data/db_inspector.h"
#include "platform/core/properties.h"
#include "platform/data/data_source.h"

namespace {

// The names follow the order of TqvDBInspectorOption's enumerators, so that each name stands at
// its enumerator's position; an option added to the enum needs its name at the same place here.
const TEnumInfo DBOptionInfo{"dioAutoBandCount", "dioAutoWidth", "dioBandSizing", "dioCancelOnExit",
                             "dioColumnSizing", "dioDrawEndEllipsis", "dioDynamicColumnSizing", "dioEditing",
                             "dioEnterThrough", "dioNoCancel", "dioRowAutoHeight", "dioRowSizing",
                             "dioStoreToRegistry", "dioTabs", "dioTabThrough"};

using DBInspector = TqvDBInspector;

// Enters the inspector's own three properties first, then publishes inherited properties and
// events by name in three groups.
void EnterDBInspectorProperties(TMetaClass& cls) {
  TPropertyBuilder<DBInspector> p(cls);
  p.Reference<TDataSource>("DataSource", &DBInspector::DataSource, &DBInspector::SetDataSource);
  // The default true matches FDefaultFields' initial value.
  p.Bool("DefaultFields", &DBInspector::DefaultFields, &DBInspector::SetDefaultFields, true);
  // The default bits come from DefaultDBInspectorOptions, the same set FOptions starts with, so a
  // new inspector matches the declared default.
  p.Set("Options", &DBInspector::Options, &DBInspector::SetOptions, DBOptionInfo, DefaultDBInspectorOptions.Bits());
  // The core's own Options is absent from these lists, since the data-bound Options above stands
  // for it through CoreInspectorOptions.
  cls.Publish({"MinBandWidth", "MinColumnWidth", "BandWidth", "DividerPos", "MaxRowTextLineCount", "RowHeight",
               "PaintStyle", "Color", "GridColor", "Flat", "BorderStyle", "ComplexRowSeparator", "Images",
               "RegistryPath", "OnChangeNode", "ShowRowHint", "OnHideCustomizeForm", "OnShowCustomizeForm"});
  cls.Publish({"OnDrawCaption", "OnDrawValue", "OnEditChange", "OnEditing", "OnEdited", "OnEditValidate",
               "OnGetEditColor", "OnGetEditFont"});
  cls.Publish({"Align", "Anchors", "Constraints", "Ctl3D", "DragCursor", "DragMode", "Enabled", "Font",
               "ParentColor", "ParentCtl3D", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder",
               "TabStop", "Visible", "OnClick", "OnContextPopup", "OnDblClick", "OnDragDrop", "OnDragOver",
               "OnEndDrag", "OnEnter", "OnExit", "OnKeyDown", "OnKeyPress", "OnKeyUp", "OnMouseDown",
               "OnMouseMove", "OnMouseUp", "OnStartDrag"});
}

}  // namespace

IMPLEMENT_COMPONENT(TqvDBInspector, TCustomqvInspectorControl, &EnterDBInspectorProperties);
