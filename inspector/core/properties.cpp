// The inspector's properties: entered as protected by the core, published
// by the inspectors that appear in forms through PublishProperties.
// Unit qvInspct.
#include "inspector/core/inspector.h"
#include "platform/core/properties.h"
#include "platform/gfx/color.h"

namespace {

// The Set and Enum entries below take the stored names of the Options and PaintStyle values from
// these lists.
const TEnumInfo OptionInfo{"ioAutoBandCount", "ioAutoWidth", "ioBandSizing", "ioColumnSizing",
                           "ioDrawEndEllipsis", "ioDynamicColumnSizing", "ioEditing", "ioEnterThrough",
                           "ioRowAutoHeight", "ioRowSizing", "ioStoreToRegistry", "ioTabThrough", "ioTabs"};
const TEnumInfo PaintStyleInfo{"ipsStandard", "ipsSimple", "ipsExtended", "ipsNET", "ipsCategorized"};

using CustomInspector = TCustomqvInspector;

// DividerPos and RowHeight get no default here, so their stored rule alone decides whether they
// are written. RowHeight is written only after it has been assigned.
void EnterLayoutProperties(TPropertyBuilder<CustomInspector>& p) {
  // The default is the bit set of DefaultInspectorOptions, so only options that differ from it are
  // worth writing.
  p.Set("Options", &CustomInspector::Options, &CustomInspector::SetOptions, OptionInfo, DefaultInspectorOptions.Bits());
  p.Integer("MinBandWidth", &CustomInspector::MinBandWidth, &CustomInspector::SetMinBandWidth, 43);
  p.Integer("MinColumnWidth", &CustomInspector::MinColumnWidth, &CustomInspector::SetMinColumnWidth, 30);
  p.Integer("BandWidth", &CustomInspector::BandWidth, &CustomInspector::SetBandWidth, 200);
  p.Integer("DividerPos", &CustomInspector::DividerPos, &CustomInspector::SetDividerPos, std::nullopt);
  p.Integer("MaxRowTextLineCount", &CustomInspector::MaxRowTextLineCount, &CustomInspector::SetMaxRowTextLineCount, 3);
  p.Integer("RowHeight", &CustomInspector::RowHeight, &CustomInspector::SetRowHeight, std::nullopt)
      .SetStoredRule([](const TObject* o) { return static_cast<const CustomInspector*>(o)->RowHeightAssigned(); });
}

// Covers the look of the inspector: paint style, colours, border, complex-row separator and image
// list.
void EnterPaintProperties(TPropertyBuilder<CustomInspector>& p) {
  p.Enum("PaintStyle", &CustomInspector::PaintStyle, &CustomInspector::SetPaintStyle, PaintStyleInfo, ipsStandard);
  // The colour's default follows the paint style too.
  p.Integer("Color", &CustomInspector::Color, &CustomInspector::SetColor, std::nullopt, &ColorIdentMap())
      .SetStoredRule([](const TObject* o) { return static_cast<const CustomInspector*>(o)->ColorStored(); });
  // The grid's default follows the paint style, so its stored rule decides alone.
  p.Integer("GridColor", &CustomInspector::GridColor, &CustomInspector::SetGridColor, std::nullopt, &ColorIdentMap())
      .SetStoredRule([](const TObject* o) { return static_cast<const CustomInspector*>(o)->GridColorStored(); });
  p.Bool("Flat", &CustomInspector::Flat, &CustomInspector::SetFlat, false);
  p.Enum("BorderStyle", &CustomInspector::BorderStyle, &CustomInspector::SetBorderStyle, BorderStyleInfo, bsSingle);
  p.String("ComplexRowSeparator", &CustomInspector::ComplexRowSeparator, &CustomInspector::SetComplexRowSeparator);
  p.Reference<TCustomImageList>("Images", &CustomInspector::Images, &CustomInspector::SetImages);
}

// Every property is entered with protected visibility, so no inspector shows it until its class
// publishes the names through PublishProperties.
void EnterInspectorProperties(TMetaClass& cls) {
  TPropertyBuilder<CustomInspector> p(cls, TVisibility::Protected);
  EnterLayoutProperties(p);
  EnterPaintProperties(p);
  p.Event("OnChangeNode", &CustomInspector::OnChangeNode);
  p.Bool("ShowRowHint", &CustomInspector::ShowRowHint, &CustomInspector::SetShowRowHint, false);
  p.Event("OnHideCustomizeForm", &CustomInspector::OnHideCustomizeForm);
  p.Event("OnShowCustomizeForm", &CustomInspector::OnShowCustomizeForm);
}

}  // namespace

// Hands EnterInspectorProperties to the abstract TCustomqvInspector class, whose ancestor is
// TCustomqvContainer.
IMPLEMENT_ABSTRACT(TCustomqvInspector, TCustomqvContainer, &EnterInspectorProperties);

// Each name listed here must match one entered in EnterInspectorProperties.
void TCustomqvInspector::PublishProperties(TMetaClass& cls) {
  // Reading order: the paint style swaps the colours still at their defaults,
  // so it comes before Color and GridColor, which then keep what was stored.
  cls.Publish({"Options", "MinBandWidth", "MinColumnWidth", "BandWidth", "DividerPos", "MaxRowTextLineCount",
               "RowHeight", "PaintStyle", "Color", "GridColor", "Flat", "BorderStyle", "ComplexRowSeparator", "Images",
               "OnChangeNode", "ShowRowHint", "OnHideCustomizeForm", "OnShowCustomizeForm"});
}
