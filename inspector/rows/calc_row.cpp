// Unit qvInspRw.
#include "inspector/rows/calc_row.h"

#include "platform/core/properties.h"

// The names are listed in the order of the enum's values.
const TEnumInfo CalcButtonStyleInfo{"bsStandard", "bsFlat", "bsExtraFlat"};

namespace {

using CalcRow = TqvInspectorCalcRow;
using CalcEdit = TqvInplaceCalcEdit;

// The calc row has only its settings to publish; it has no events.
void EnterCalcRowProperties(TMetaClass& cls) { CalcRow::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorCalcEdit, TqvInplaceCalcEdit)
IMPLEMENT_ABSTRACT(TqvInspectorCalcRow, TqvInspectorDropDownRow, &EnterCalcRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextCalcRow, TqvInspectorCalcRow);

const CalcRow::TSettings& TqvInspectorCalcRow::Settings() {
  static const auto settings = [] {
    CalcRow::TSettings s;
    s.Bool("BeepOnError", &CalcRow::FBeepOnError, true).To(&CalcEdit::SetBeepOnError);
    s.Enum("ButtonStyle", &CalcRow::FButtonStyle, CalcButtonStyleInfo, bsStandard).To(&CalcEdit::SetButtonStyle);
    // The default is cast to uint8_t so that it matches FPrecision's type.
    s.Integer("Precision", &CalcRow::FPrecision, uint8_t(13)).To(&CalcEdit::SetPrecision);
    s.Bool("QuickClose", &CalcRow::FQuickClose, false).To(&CalcEdit::SetQuickClose);
    s.Bool("ShowButtonFrame", &CalcRow::FShowButtonFrame, false).To(&CalcEdit::SetShowButtonFrame);
    // The inherited publishers add the button glyph and popup placement properties after the
    // settings.
    s.Publishing(&CalcRow::PublishButtonGlyph).Publishing(&CalcRow::PublishPopupPlacement);
    return s;
  }();
  return settings;
}

const TqvInplaceEditClass& TqvInspectorCalcRow::GetEditorClass() { return TqvInspectorCalcEdit::StaticEditorClass(); }
