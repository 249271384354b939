// Unit qvInspRw.
#include "inspector/rows/calc_row.h"

#include "platform/core/properties.h"

const TEnumInfo CalcButtonStyleInfo{"bsStandard", "bsFlat", "bsExtraFlat"};

namespace {

using R = TqvInspectorCalcRow;
using E = TqvInplaceCalcEdit;

void EnterCalcRowProperties(TMetaClass& cls) { R::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorCalcEdit, TqvInplaceCalcEdit)
IMPLEMENT_ABSTRACT(TqvInspectorCalcRow, TqvInspectorDropDownRow, &EnterCalcRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextCalcRow, TqvInspectorCalcRow);

const R::TSettings& TqvInspectorCalcRow::Settings() {
  static const auto settings = [] {
    R::TSettings s;
    s.Bool("BeepOnError", &R::FBeepOnError, true).To(&E::SetBeepOnError);
    s.Enum("ButtonStyle", &R::FButtonStyle, CalcButtonStyleInfo, bsStandard).To(&E::SetButtonStyle);
    s.Integer("Precision", &R::FPrecision, uint8_t(13)).To(&E::SetPrecision);
    s.Bool("QuickClose", &R::FQuickClose, false).To(&E::SetQuickClose);
    s.Bool("ShowButtonFrame", &R::FShowButtonFrame, false).To(&E::SetShowButtonFrame);
    s.Publishing(&R::PublishButtonGlyph).Publishing(&R::PublishPopupPlacement);
    return s;
  }();
  return settings;
}

const TqvInplaceEditClass& TqvInspectorCalcRow::GetEditorClass() { return TqvInspectorCalcEdit::StaticEditorClass(); }
