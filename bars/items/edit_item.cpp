// Unit qvBar.
#include "bars/items/edit_item.h"

#include "bars/items/edit_control.h"
#include "bars/items/item_link.h"
#include "platform/core/properties.h"
#include "platform/gfx/bitmap.h"

namespace {

void WindowItemProperties(TMetaClass& cls) {
  using T = TqvBarWindowItem;
  TPropertyBuilder<T> b(cls);
  b.String("Text", &T::Text, &T::SetText);
  b.Event<void(TObject*)>("OnChange", &T::OnChange);
  b.Event<void(TObject*)>("OnCurChange", &T::OnCurChange);
  b.Event<void(TObject*)>("OnEnter", &T::OnEnter);
  b.Event<void(TObject*)>("OnExit", &T::OnExit);
  b.Event("OnKeyDown", &T::OnKeyDown);
  b.Event("OnKeyUp", &T::OnKeyUp);
  b.Event("OnKeyPress", &T::OnKeyPress);
}

void EditProperties(TMetaClass& cls) {
  using T = TqvBarEdit;
  TPropertyBuilder<T> b(cls);
  // The default of 0 matches SetMaxLength, which turns any negative value into 0.
  b.Integer("MaxLength", &T::MaxLength, &T::SetMaxLength, 0);
  b.Bool("ReadOnly", &T::ReadOnly, &T::SetReadOnly, false);
  b.Bool("ShowCaption", &T::ShowCaption, &T::SetShowCaption, false);
  b.Integer("Width", &T::Width, &T::SetWidth, std::nullopt);
  // The glyph is stored only while GlyphStored finds the bitmap not empty.
  b.Object<TBitmap>("Glyph", &T::Glyph).SetStoredRule(&TqvBarItem::GlyphStored);
  b.Integer("ImageIndex", &T::ImageIndex, &T::SetImageIndex, -1);
  b.Event<void(TObject*)>("OnClick", &T::OnClick);
}

}  // namespace

IMPLEMENT_ABSTRACT(TqvBarWindowItem, TqvBarItem, &WindowItemProperties);
IMPLEMENT_COMPONENT(TqvBarEdit, TqvBarWindowItem, &EditProperties);

TqvBarWindowItem::TqvBarWindowItem(TComponent* AOwner) : TqvBarItem(AOwner) {}

// Equal text returns at once, so OnChange never fires for a repeated value. While loading, only
// the field changes: no edit window, repaint or OnChange. Otherwise only controls whose edit
// window is focused get the new text written in; the others show it when RepaintLinks paints them,
// since CurrentText falls back to Text for them.
void TqvBarWindowItem::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  if (IsLoading()) return;
  for (int i = 0; i < LinkCount(); ++i)
    if (auto* control = dynamic_cast<TqvBarWinControl*>(Links(i)->Control()); control && control->Focused())
      control->SetEditText(FText);
  RepaintLinks();
  DoChange();
}

void TqvBarWindowItem::DoChange() {
  if (OnChange.Assigned()) OnChange(this);
}

void TqvBarWindowItem::DoCurChange() {
  if (OnCurChange.Assigned()) OnCurChange(this);
}

void TqvBarWindowItem::DoEnter() {
  if (OnEnter.Assigned()) OnEnter(this);
}

void TqvBarWindowItem::DoExit() {
  if (OnExit.Assigned()) OnExit(this);
}

void TqvBarWindowItem::DoKeyDown(WORD& Key, TShiftState Shift) {
  if (OnKeyDown.Assigned()) OnKeyDown(this, Key, Shift);
}

void TqvBarWindowItem::DoKeyUp(WORD& Key, TShiftState Shift) {
  if (OnKeyUp.Assigned()) OnKeyUp(this, Key, Shift);
}

void TqvBarWindowItem::DoKeyPress(char32_t& Key) {
  if (OnKeyPress.Assigned()) OnKeyPress(this, Key);
}

TqvBarEdit::TqvBarEdit(TComponent* AOwner) : TqvBarWindowItem(AOwner) {}

void TqvBarEdit::SetShowCaption(bool Value) {
  if (FShowCaption == Value) return;
  FShowCaption = Value;
  if (!IsLoading()) RebuildLinkBars();
}

void TqvBarEdit::SetWidth(int Value) {
  // The clamp comes before the equality test: with the width already 20, setting 5 becomes 20 and
  // returns without a rebuild.
  if (Value < 20) Value = 20;
  if (FWidth == Value) return;
  FWidth = Value;
  // While loading, the width is only stored and no bar is laid out again.
  if (!IsLoading()) WidthChanged();
}

void TqvBarEdit::WidthChanged() {
  for (int i = 0; i < LinkCount(); ++i) {
    TqvBarItemLink* link = Links(i);
    // A link whose user set its own width (udWidth) keeps it and is skipped, and only links shown
    // by an edit control rebuild their bar; the control's own WidthChanged is not called here.
    if (!link->UserDefine().Contains(udWidth) && dynamic_cast<TqvBarEditControl*>(link->Control()))
      link->Control()->RebuildBar();
  }
}

std::string TqvBarEdit::CurrentText(TqvBarItemLink* Link) const {
  // A null link or a link without a window control gives Text.
  auto* control = Link ? dynamic_cast<TqvBarWinControl*>(Link->Control()) : nullptr;
  // Text typed but not yet written back is shown only while that link's edit window is focused;
  // otherwise the stored Text is shown.
  return control && control->Focused() ? control->GetEditText() : Text();
}
