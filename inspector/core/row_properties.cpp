// The rows' published properties: what a form description stores of a row.
// Caption, MaxLength, ReadOnly and RowHeight answer their defaults until
// assigned, so only assigned values are written.
// Unit qvInspct.
#include "inspector/core/row.h"
#include "inspector/core/row_getter.h"
#include "platform/controls/edit.h"
#include "platform/core/properties.h"

namespace {

using R = TqvInspectorRow;

void EnterRowProperties(TMetaClass& cls) {
  TPropertyBuilder<R> p(cls);
  p.Enum("Alignment", &R::Alignment, &R::SetAlignment, AlignmentInfo, taLeftJustify);
  p.String("Caption", Ask(&R::Caption), &R::SetCaption, std::nullopt).SetStoredRule([](const TObject* o) {
    auto* row = const_cast<R*>(static_cast<const R*>(o));
    std::string defaultCaption;
    row->GetDefaultCaption(defaultCaption);
    return row->CaptionAssigned() && row->Caption() != defaultCaption;
  });
  p.Enum("CharCase", &R::CharCase, &R::SetCharCase, EditCharCaseInfo, ecNormal);
  p.String("Hint", &R::Hint, &R::SetHint);
  p.Integer("ImageIndex", &R::ImageIndex, &R::SetImageIndex, -1);
  p.Bool("IsCategory", &R::IsCategory, &R::SetIsCategory, false);
  p.Integer("MaxLength", Ask(&R::MaxLength), &R::SetMaxLength, std::nullopt)
      .SetStoredRule([](const TObject* o) { return static_cast<const R*>(o)->MaxLengthAssigned(); });
  p.Char("PasswordChar", &R::PasswordChar, &R::SetPasswordChar, 0);
  p.Bool("ReadOnly", Ask(&R::ReadOnly), &R::SetReadOnly, std::nullopt).SetStoredRule([](const TObject* o) {
    auto* row = const_cast<R*>(static_cast<const R*>(o));
    return row->ReadOnlyAssigned() && row->ReadOnly() != row->GetDefaultReadOnly();
  });
  p.Integer("RowHeight", Ask(&R::RowHeight), &R::SetRowHeight, std::nullopt)
      .SetStoredRule([](const TObject* o) { return static_cast<const R*>(o)->RowHeightAssigned(); });
  p.Bool("ShowHint", &R::ShowHint, &R::SetShowHint, false);
  p.Bool("Visible", &R::Visible, &R::SetVisible, true);
  p.Event("OnChange", &R::OnChange);
  p.Event("OnDrawCaption", &R::OnDrawCaption);
  p.Event("OnDrawValue", &R::OnDrawValue);
  p.Event("OnValidate", &R::OnValidate);
}

void EnterTextRowProperties(TMetaClass& cls) {
  TPropertyBuilder<TqvInspectorTextRow> p(cls);
  p.String("Text", &TqvInspectorTextRow::Text, &TqvInspectorTextRow::SetText);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorRow, TComponent, &EnterRowProperties);
IMPLEMENT_COMPONENT(TqvInspectorTextRow, TqvInspectorRow, &EnterTextRowProperties);
