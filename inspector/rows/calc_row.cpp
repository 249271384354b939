// Unit qvInspRw.
#include "inspector/rows/calc_row.h"

#include "platform/core/properties.h"

const TEnumInfo CalcButtonStyleInfo{"bsStandard", "bsFlat", "bsExtraFlat"};

namespace {

using R = TqvInspectorCalcRow;

void EnterCalcRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Bool("BeepOnError", &R::BeepOnError, &R::SetBeepOnError, true);
  p.Enum("ButtonStyle", &R::ButtonStyle, &R::SetButtonStyle, CalcButtonStyleInfo, bsStandard);
  p.Integer("Precision", &R::Precision, &R::SetPrecision, 13);
  p.Bool("QuickClose", &R::QuickClose, &R::SetQuickClose, false);
  p.Bool("ShowButtonFrame", &R::ShowButtonFrame, &R::SetShowButtonFrame, false);
  R::PublishButtonGlyph(cls);
  R::PublishPopupPlacement(cls);
}

}  // namespace

IMPLEMENT_INSPECTOR_EDITOR(TqvInspectorCalcEdit, TqvInplaceCalcEdit)
IMPLEMENT_ABSTRACT(TqvInspectorCalcRow, TqvInspectorDropDownRow, &EnterCalcRowProperties);
IMPLEMENT_INSPECTOR_TEXT_TWIN(TqvInspectorTextCalcRow, TqvInspectorCalcRow);

void TqvInspectorCalcRow::RestoreDefaults() {
  TqvInspectorDropDownRow::RestoreDefaults();
  FBeepOnError = true;
  FButtonStyle = bsStandard;
  FPrecision = 13;
  FQuickClose = false;
  FShowButtonFrame = false;
}

void TqvInspectorCalcRow::Assign(TPersistent* Source) {
  TqvInspectorDropDownRow::Assign(Source);
  auto* source = dynamic_cast<TqvInspectorCalcRow*>(Source);
  if (!source) return;
  FBeepOnError = source->FBeepOnError;
  FButtonStyle = source->FButtonStyle;
  FPrecision = source->FPrecision;
  FQuickClose = source->FQuickClose;
  FShowButtonFrame = source->FShowButtonFrame;
}

const TqvInplaceEditClass& TqvInspectorCalcRow::GetEditorClass() { return TqvInspectorCalcEdit::StaticEditorClass(); }

void TqvInspectorCalcRow::InitEditor(TqvInplaceEdit* Editor) {
  TqvInspectorDropDownRow::InitEditor(Editor);
  auto* editor = dynamic_cast<TqvInplaceCalcEdit*>(Editor);
  if (!editor) return;
  editor->SetBeepOnError(FBeepOnError);
  editor->SetButtonStyle(FButtonStyle);
  editor->SetPrecision(FPrecision);
  editor->SetQuickClose(FQuickClose);
  editor->SetShowButtonFrame(FShowButtonFrame);
}
