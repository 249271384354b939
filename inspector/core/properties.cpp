// The inspector's properties: entered as protected by the core, published
// by the inspectors that appear in forms through PublishProperties.
// Unit qvInspct.
#include "inspector/core/inspector.h"
#include "platform/core/properties.h"
#include "platform/gfx/color.h"

namespace {

const TEnumInfo OptionInfo{"ioAutoBandCount", "ioAutoWidth", "ioBandSizing", "ioColumnSizing",
                           "ioDrawEndEllipsis", "ioDynamicColumnSizing", "ioEditing", "ioEnterThrough",
                           "ioRowAutoHeight", "ioRowSizing", "ioStoreToRegistry", "ioTabThrough", "ioTabs"};
const TEnumInfo PaintStyleInfo{"ipsStandard", "ipsSimple", "ipsExtended", "ipsNET", "ipsCategorized"};

using T = TCustomqvInspector;

void EnterLayoutProperties(TPropertyBuilder<T>& p) {
  p.Set("Options", &T::Options, &T::SetOptions, OptionInfo, DefaultInspectorOptions.Bits());
  p.Integer("MinBandWidth", &T::MinBandWidth, &T::SetMinBandWidth, 43);
  p.Integer("MinColumnWidth", &T::MinColumnWidth, &T::SetMinColumnWidth, 30);
  p.Integer("BandWidth", &T::BandWidth, &T::SetBandWidth, 200);
  p.Integer("DividerPos", &T::DividerPos, &T::SetDividerPos, std::nullopt);
  p.Integer("MaxRowTextLineCount", &T::MaxRowTextLineCount, &T::SetMaxRowTextLineCount, 3);
  p.Integer("RowHeight", &T::RowHeight, &T::SetRowHeight, std::nullopt)
      .SetStoredRule([](const TObject* o) { return static_cast<const T*>(o)->RowHeightAssigned(); });
}

void EnterPaintProperties(TPropertyBuilder<T>& p) {
  p.Enum("PaintStyle", &T::PaintStyle, &T::SetPaintStyle, PaintStyleInfo, ipsStandard);
  // The colour's default follows the paint style too.
  p.Integer("Color", &T::Color, &T::SetColor, std::nullopt, &ColorIdentMap())
      .SetStoredRule([](const TObject* o) { return static_cast<const T*>(o)->ColorStored(); });
  // The grid's default follows the paint style, so its stored rule decides alone.
  p.Integer("GridColor", &T::GridColor, &T::SetGridColor, std::nullopt, &ColorIdentMap())
      .SetStoredRule([](const TObject* o) { return static_cast<const T*>(o)->GridColorStored(); });
  p.Bool("Flat", &T::Flat, &T::SetFlat, false);
  p.Enum("BorderStyle", &T::BorderStyle, &T::SetBorderStyle, BorderStyleInfo, bsSingle);
  p.String("ComplexRowSeparator", &T::ComplexRowSeparator, &T::SetComplexRowSeparator);
  p.Reference<TCustomImageList>("Images", &T::Images, &T::SetImages);
}

void EnterInspectorProperties(TMetaClass& cls) {
  TPropertyBuilder<T> p(cls, TVisibility::Protected);
  EnterLayoutProperties(p);
  EnterPaintProperties(p);
  p.Event("OnChangeNode", &T::OnChangeNode);
  p.Bool("ShowRowHint", &T::ShowRowHint, &T::SetShowRowHint, false);
  p.Event("OnHideCustomizeForm", &T::OnHideCustomizeForm);
  p.Event("OnShowCustomizeForm", &T::OnShowCustomizeForm);
}

}  // namespace

IMPLEMENT_ABSTRACT(TCustomqvInspector, TCustomqvContainer, &EnterInspectorProperties);

void TCustomqvInspector::PublishProperties(TMetaClass& cls) {
  // Reading order: the paint style swaps the colours still at their defaults,
  // so it comes before Color and GridColor, which then keep what was stored.
  cls.Publish({"Options", "MinBandWidth", "MinColumnWidth", "BandWidth", "DividerPos", "MaxRowTextLineCount",
               "RowHeight", "PaintStyle", "Color", "GridColor", "Flat", "BorderStyle", "ComplexRowSeparator", "Images",
               "OnChangeNode", "ShowRowHint", "OnHideCustomizeForm", "OnShowCustomizeForm"});
}
