// The chart's published properties and events, so that a form description
// can create and configure a chart.
// Unit qvorgchr.
#include "orgchart/chart.h"
#include "platform/core/properties.h"
#include "platform/gfx/image_list.h"

namespace {

// The names follow the declaration order of TqvOcOption, as a set bit's position picks its name.
const TEnumInfo OptionInfo{"ocSelect", "ocFocus", "ocButtons", "ocDblClick", "ocEdit",
                           "ocCanDrag", "ocShowDrag", "ocInsDel", "ocRect3D", "ocAnimate"};
// The names follow the declaration order of TqvOcEditModeItem.
const TEnumInfo EditModeInfo{"emLeft", "emCenter", "emRight", "emVCenter",
                             "emWrap", "emUpper", "emLower", "emGrow"};
const TEnumInfo ImageAlignInfo{"iaNone", "iaLT", "iaLC", "iaLB", "iaRT", "iaRC", "iaRB",
                               "iaTL", "iaTC", "iaTR", "iaBL", "iaBC", "iaBR"};

void PublishChartProperties(TMetaClass& cls) {
  // Inherited control properties are made visible by name only; their accessors come from the base
  // class.
  cls.Publish({"Align", "Color", "Ctl3D", "Enabled", "Font", "ParentColor", "ParentCtl3D", "ParentFont",
               "ParentShowHint", "PopupMenu", "ShowHint", "TabStop", "Visible"});
  using T = TqvCustomOrgChart;
  // The builder records each property's name, reader, writer and default on cls.
  TPropertyBuilder<T> b(cls);
  // Indents and line width are written as stored: the effective values are
  // swapped while rotated and scaled while zoomed.
  b.Integer("LineWidth", &T::StoredLineWidth, &T::SetLineWidth, 1);
  // The default node sizes need no stored form: the plain getters return the fields, which start
  // at 64 and 40 as declared here.
  b.Integer("DefaultNodeWidth", &T::DefaultNodeWidth, &T::SetDefaultNodeWidth, 64);
  b.Integer("DefaultNodeHeight", &T::DefaultNodeHeight, &T::SetDefaultNodeHeight, 40);
  // The indent defaults of 16 match the fields' initial values.
  b.Integer("IndentX", &T::StoredIndentX, &T::SetIndentX, 16);
  b.Integer("IndentY", &T::StoredIndentY, &T::SetIndentY, 16);
  // Options is given no default value, unlike EditMode below.
  b.Set("Options", &T::Options, &T::SetOptions, OptionInfo, std::nullopt);
  // The emWrap default matches the chart's initial FEditMode of {emWrap}.
  b.Set("EditMode", &T::EditMode, &T::SetEditMode, EditModeInfo, TqvOcEditMode{emWrap}.Bits());
  b.Reference<TCustomImageList>("Images", &T::Images, &T::SetImages);
  // The iaNone default is the field's initial value; SetImages turns it into iaLT when images are
  // first assigned.
  b.Enum("DefaultImageAlign", &T::DefaultImageAlign, &T::SetDefaultImageAlign, ImageAlignInfo, iaNone);
  b.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, BorderStyleInfo, bsSingle);
  b.Bool("Rotated", &T::Rotated, &T::SetRotated, false);
  // Zoom() reads true only when the suspend count is zero; a new chart starts at 1, matching the
  // false default.
  b.Bool("Zoom", &T::Zoom, &T::SetZoom, false);

  // The chart's own events are published through the builder as member fields.
  b.Event("OnCreateNode", &T::OnCreateNode);
  b.Event("OnChange", &T::OnChange);
  b.Event("OnChanging", &T::OnChanging);
  b.Event("OnCollapsed", &T::OnCollapsed);
  b.Event("OnCollapsing", &T::OnCollapsing);
  b.Event("OnDeletion", &T::OnDeletion);
  b.Event("OnExpanded", &T::OnExpanded);
  b.Event("OnExpansion", &T::OnExpansion);
  b.Event("OnEditing", &T::OnEditing);
  b.Event("OnEdited", &T::OnEdited);
  b.Event("OnSetFont", &T::OnSetFont);
  b.Event("OnDrawNode", &T::OnDrawNode);
  b.Event("OnGetText", &T::OnGetText);
  b.Event("OnSetText", &T::OnSetText);
  // Inherited events are published by name, like the inherited properties above.
  cls.Publish({"OnClick", "OnDblClick", "OnEnter", "OnExit", "OnDragDrop", "OnDragOver", "OnStartDrag",
               "OnEndDrag", "OnMouseDown", "OnMouseMove", "OnMouseUp", "OnKeyDown", "OnKeyPress", "OnKeyUp"});
}

}  // namespace

// PublishChartProperties is the routine run to fill the class's published list.
IMPLEMENT_COMPONENT(TqvCustomOrgChart, TCustomControl, &PublishChartProperties);
