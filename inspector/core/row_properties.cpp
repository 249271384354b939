// The rows' published properties and settings: what a form description
// stores of a row. Caption, MaxLength, ReadOnly and RowHeight answer their
// defaults until assigned, so only assigned values are written.
// Unit qvInspct.
#include "inspector/core/row.h"
#include "editors/text/text_editor.h"
#include "platform/controls/edit.h"
#include "platform/core/properties.h"

namespace {

using BaseRow = TqvInspectorRow;
using TextEdit = TqvInplaceTextEdit;

void EnterRowProperties(TMetaClass& cls) {
  BaseRow::Settings().PublishInNameOrder(cls);
  TPropertyBuilder<BaseRow> p(cls);
  p.Event("OnChange", &BaseRow::OnChange);
  p.Event("OnDrawCaption", &BaseRow::OnDrawCaption);
  p.Event("OnDrawValue", &BaseRow::OnDrawValue);
  p.Event("OnValidate", &BaseRow::OnValidate);
}

void EnterTextRowProperties(TMetaClass& cls) {
  TPropertyBuilder<TqvInspectorTextRow> p(cls);
  p.String("Text", &TqvInspectorTextRow::Text, &TqvInspectorTextRow::SetText);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvInspectorRow, TComponent, &EnterRowProperties);

// Declared in the order Assign copies them: the row height before IsCategory,
// so a copied height is measured against a plain row's. The image and the
// password character are the row's own look: no copy takes them, and
// RestoreDefaults keeps them, the hint and the visibility.
const BaseRow::TSettings& TqvInspectorRow::Settings() {
  static const auto settings = [] {
    BaseRow::TSettings s;
    s.Enum("Alignment", &BaseRow::FAlignment, AlignmentInfo, taLeftJustify).Through(&BaseRow::SetAlignment);
    s.UntilAssigned("Caption", &BaseRow::Caption, &BaseRow::SetCaption, &BaseRow::FAssigned, CaptionBit)
        .StoredUnlessDefault(&BaseRow::DefaultCaption);
    s.UntilAssigned("ReadOnly", &BaseRow::ReadOnly, &BaseRow::SetReadOnly, &BaseRow::FAssigned, ReadOnlyBit)
        .StoredUnlessDefault(&BaseRow::GetDefaultReadOnly);
    s.UntilAssigned("MaxLength", &BaseRow::MaxLength, &BaseRow::SetMaxLength, &BaseRow::FAssigned, MaxLengthBit);
    s.UntilAssigned("RowHeight", &BaseRow::RowHeight, &BaseRow::SetRowHeight, &BaseRow::FAssigned, RowHeightBit);
    s.String("Hint", &BaseRow::FHint).KeptByRestore();
    s.Bool("ShowHint", &BaseRow::FShowHint, false);
    s.Bool("IsCategory", &BaseRow::FIsCategory, false).Through(&BaseRow::SetIsCategory);
    s.Enum("CharCase", &BaseRow::FCharCase, EditCharCaseInfo, ecNormal)
        .Through(&BaseRow::SetCharCase)
        .To(&TextEdit::SetCharCase);
    s.Bool("Visible", &BaseRow::FVisible, true).Through(&BaseRow::SetVisible).KeptByRestore();
    s.Integer("ImageIndex", &BaseRow::FImageIndex, -1).Through(&BaseRow::SetImageIndex).NotCopied().KeptByRestore();
    s.Char("PasswordChar", &BaseRow::FPasswordChar, 0)
        .Through(&BaseRow::SetPasswordChar)
        .NotCopied()
        .KeptByRestore()
        .To(&TextEdit::SetPasswordChar);
    return s;
  }();
  return settings;
}
IMPLEMENT_COMPONENT(TqvInspectorTextRow, TqvInspectorRow, &EnterTextRowProperties);
