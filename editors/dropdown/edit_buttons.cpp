// Unit qvExEdtr.
#include "editors/dropdown/edit_buttons.h"

#include <optional>

#include "platform/core/component.h"
#include "platform/core/properties.h"
#include "platform/core/text.h"
#include "platform/core/update_guard.h"
#include "platform/gfx/bitmap.h"

namespace {

// The names are listed in the order of the TqvEditButtonKind values.
const TEnumInfo EditButtonKindInfo{"bkEllipsis", "bkDown", "bkGlyph"};

using EditButton = TqvEditButton;

// The default mark is always stored, as a lone button takes it.
void PublishDefaultAndGlyph(TMetaClass& cls) {
  TPropertyBuilder<EditButton> b(cls);
  b.Bool("Default", &EditButton::Default, &EditButton::SetDefault, std::nullopt);
  // A glyph is written only when the button actually holds one.
  b.Object<TBitmap>("Glyph", &EditButton::Glyph).SetStoredRule([](const TObject* Button) {
    return static_cast<const EditButton*>(Button)->HasGlyph();
  });
}

void PublishEditButtonProperties(TMetaClass& cls) { EditButton::Settings().Publish(cls); }

// Refuses a button past the most before it joins the collection.
TCollection* RoomFor(TCollection* Collection) {
  // A null collection passes unchecked. A count of MaxEditButtons means the collection is already
  // full.
  if (Collection && Collection->Count() >= MaxEditButtons) throw Exception(Format(TooManyEditButtonsText, MaxEditButtons));
  return Collection;
}

}  // namespace

IMPLEMENT_COLLECTION_ITEM(TqvEditButton, TCollectionItem, PublishEditButtonProperties);
IMPLEMENT_ABSTRACT(TqvEditButtons, TCollection, nullptr);

// --- one button ----------------------------------------------------------------------------

TqvEditButton::TqvEditButton(TCollection* Collection) : TCollectionItem(RoomFor(Collection)) {
  // Fields start from the settings' defaults: bkEllipsis, left alignment off, visible, width 0.
  Settings().Initialize(*this);
}

// The default mark, which a collection gives one button at most, and the
// glyph, an object, keep their own code.
const EditButton::TSettings& TqvEditButton::Settings() {
  // The table is built once, on the first call, and shared by every button.
  static const auto settings = [] {
    EditButton::TSettings s;
    s.Publishing(&PublishDefaultAndGlyph);
    s.Enum("Kind", &EditButton::FKind, EditButtonKindInfo, bkEllipsis).Through(&EditButton::SetKind);
    s.Bool("LeftAlignment", &EditButton::FLeftAlignment, false).Through(&EditButton::SetLeftAlignment);
    s.Bool("Visible", &EditButton::FVisible, true).Through(&EditButton::SetVisible);
    s.Integer("Width", &EditButton::FWidth, 0).Through(&EditButton::SetWidth);
    return s;
  }();
  return settings;
}

TqvEditButton::~TqvEditButton() = default;

void TqvEditButton::SetDefault(bool Value) {
  if (Value == FDefault) return;
  // Every button's mark is cleared, this one's included, before this one is set, so at most one
  // stays marked. Clearing the mark touches only this button.
  if (Value && Collection()) {
    for (int i = 0; i < Collection()->Count(); ++i) static_cast<TqvEditButton*>(Collection()->Items(i))->FDefault = false;
  }
  FDefault = Value;
  Changed(true);
}

void TqvEditButton::SetGlyph(TBitmap* Value) {
  FGlyph.Set(Value);
  Changed(true);
}

void TqvEditButton::SetKind(TqvEditButtonKind Value) {
  if (Value == FKind) return;
  FKind = Value;
  Changed(true);
}

void TqvEditButton::SetLeftAlignment(bool Value) {
  if (Value == FLeftAlignment) return;
  FLeftAlignment = Value;
  Changed(true);
}

void TqvEditButton::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Changed(true);
}

void TqvEditButton::SetWidth(int Value) {
  if (Value == FWidth) return;
  FWidth = Value;
  Changed(true);
}

void TqvEditButton::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TqvEditButton*>(Source);
  if (!source) return TCollectionItem::Assign(Source);
  // The guard holds back the collection's change notices until Assign returns.
  std::optional<TUpdateGuard<TCollection>> update;
  if (Collection()) update.emplace(Collection());
  // Defaults come first. Default and the glyph, which sit outside the settings table, are then
  // copied by hand.
  RestoreDefaults();
  SetDefault(source->Default());
  SetGlyph(source->FGlyph.Image());
  Settings().Assign(*this, *source);
}

void TqvEditButton::RestoreDefaults() {
  // The default mark is left as it is here.
  FGlyph.Set(nullptr);
  Settings().Restore(*this);
}

// --- the collection ------------------------------------------------------------------------

TqvEditButtons::TqvEditButtons(TPersistent* Owner, const TMetaClass* ItemClass) : TCollection(ItemClass, Owner) {}

int TqvEditButtons::VisibleCount() const {
  int count = 0;
  for (int i = 0; i < Count(); ++i)
    if (Items(i)->Visible()) ++count;
  return count;
}

// With visibility [true, false, true], visible index 1 maps to item 2. A negative or too-large
// index answers -1.
int TqvEditButtons::VisibleIndexToIndex(int VisibleIndex) const {
  if (VisibleIndex < 0) return -1;
  for (int i = 0; i < Count(); ++i) {
    if (!Items(i)->Visible()) continue;
    if (VisibleIndex-- == 0) return i;
  }
  return -1;
}

TqvEditButton* TqvEditButtons::GetVisibleItem(int VisibleIndex) const {
  int index = VisibleIndexToIndex(VisibleIndex);
  return index < 0 ? nullptr : Items(index);
}

void TqvEditButtons::RestoreDefaults() {
  // The update bracket lets the whole collection report one change rather than one per button.
  BeginUpdate();
  for (int i = 0; i < Count(); ++i) Items(i)->RestoreDefaults();
  EndUpdate();
}

bool TqvEditButtons::OwnerLoading() const {
  auto* owner = dynamic_cast<TComponent*>(Owner());
  return owner && owner->ComponentState().Contains(csLoading);
}

void TqvEditButtons::Update(TCollectionItem* Item) {
  // A lone button always becomes the default once the collection changes outside loading. The
  // field is set directly, so no further change notice is raised.
  if (Owner() && !OwnerLoading() && Count() == 1) Items(0)->FDefault = true;
}
