// The rows' published properties and settings: what a form description
// stores of a row. Caption, MaxLength, ReadOnly and RowHeight answer their
// defaults until assigned, so only assigned values are written.
// Unit qvInspct.
#include "inspector/core/row.h"
#include "editors/text/text_editor.h"
#include "platform/controls/edit.h"
#include "platform/core/properties.h"

namespace {

using R = TqvInspectorRow;
using E = TqvInplaceTextEdit;

void EnterRowProperties(TMetaClass& cls) {
  R::Settings().Publish(cls, {"Alignment", "Caption", "CharCase", "Hint", "ImageIndex", "IsCategory", "MaxLength",
                              "PasswordChar", "ReadOnly", "RowHeight", "ShowHint", "Visible"});
  TPropertyBuilder<R> p(cls);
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

// Declared in the order Assign copies them: the row height before IsCategory,
// so a copied height is measured against a plain row's. The image and the
// password character are the row's own look: no copy takes them, and
// RestoreDefaults keeps them, the hint and the visibility.
const R::TSettings& TqvInspectorRow::Settings() {
  static const auto settings = [] {
    R::TSettings s;
    s.Enum("Alignment", &R::FAlignment, AlignmentInfo, taLeftJustify).Through(&R::SetAlignment);
    s.UntilAssigned("Caption", &R::Caption, &R::SetCaption, &R::FAssigned, CaptionBit)
        .StoredUnlessDefault(&R::DefaultCaption);
    s.UntilAssigned("ReadOnly", &R::ReadOnly, &R::SetReadOnly, &R::FAssigned, ReadOnlyBit)
        .StoredUnlessDefault(&R::GetDefaultReadOnly);
    s.UntilAssigned("MaxLength", &R::MaxLength, &R::SetMaxLength, &R::FAssigned, MaxLengthBit);
    s.UntilAssigned("RowHeight", &R::RowHeight, &R::SetRowHeight, &R::FAssigned, RowHeightBit);
    s.String("Hint", &R::FHint).KeptByRestore();
    s.Bool("ShowHint", &R::FShowHint, false);
    s.Bool("IsCategory", &R::FIsCategory, false).Through(&R::SetIsCategory);
    s.Enum("CharCase", &R::FCharCase, EditCharCaseInfo, ecNormal).Through(&R::SetCharCase).To(&E::SetCharCase);
    s.Bool("Visible", &R::FVisible, true).Through(&R::SetVisible).KeptByRestore();
    s.Integer("ImageIndex", &R::FImageIndex, -1).Through(&R::SetImageIndex).NotCopied().KeptByRestore();
    s.Char("PasswordChar", &R::FPasswordChar, 0)
        .Through(&R::SetPasswordChar)
        .NotCopied()
        .KeptByRestore()
        .To(&E::SetPasswordChar);
    return s;
  }();
  return settings;
}
IMPLEMENT_COMPONENT(TqvInspectorTextRow, TqvInspectorRow, &EnterTextRowProperties);
