#pragma once
// The buttons of a button editor as a collection a form stores: each says
// what it shows (dots, an arrow or its own glyph), at which edge it stands,
// how wide it is and whether it is the default button that the editor's
// click key presses. A collection holds at most eight; one button alone
// is the default.
// Unit qvExEdtr.

#include "editors/dropdown/dropdown_editor.h"
#include "editors/framework/lazy_bitmap.h"
#include "editors/framework/settings_table.h"
#include "platform/core/collection.h"

class TBitmap;

class TqvEditButton : public TCollectionItem {
  DECLARE_CLASS(TqvEditButton, TCollectionItem)
public:
  // Raises Exception when Collection already holds the most buttons.
  explicit TqvEditButton(TCollection* Collection);
  ~TqvEditButton() override;
  using TSettings = TqvSettingsTable<TqvEditButton>;
  static const TSettings& Settings();

  bool Default() const { return FDefault; }
  // True takes the mark from every other button first.
  void SetDefault(bool Value);
  // Never null: the bitmap is made on first read.
  TBitmap* Glyph() const { return FGlyph.Get(); }
  // Copies Value, or drops the glyph for null.
  void SetGlyph(TBitmap* Value);
  bool HasGlyph() const { return FGlyph.HasImage(); }
  TqvEditButtonKind Kind() const { return FKind; }
  void SetKind(TqvEditButtonKind Value);
  bool LeftAlignment() const { return FLeftAlignment; }
  void SetLeftAlignment(bool Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  // 0 is the drop-down base's width for the button.
  int Width() const { return FWidth; }
  void SetWidth(int Value);

  void Assign(TPersistent* Source) override;
  // Back to an ellipsis button without a glyph, silently; Default stays.
  virtual void RestoreDefaults();

private:
  friend class TqvEditButtons;

  bool FDefault = false;
  TqvLazyBitmap FGlyph;
  TqvEditButtonKind FKind{};
  bool FLeftAlignment{};
  bool FVisible{};
  int FWidth{};
};

class TqvEditButtons : public TCollection {
  DECLARE_CLASS(TqvEditButtons, TCollection)
public:
  TqvEditButtons(TPersistent* Owner, const TMetaClass* ItemClass);

  TqvEditButton* Add() { return static_cast<TqvEditButton*>(TCollection::Add()); }
  TqvEditButton* Items(int Index) const { return static_cast<TqvEditButton*>(TCollection::Items(Index)); }
  int VisibleCount() const;
  // The collection index of the VisibleIndex-th visible button, -1 for none.
  int VisibleIndexToIndex(int VisibleIndex) const;
  TqvEditButton* GetVisibleItem(int VisibleIndex) const;
  void RestoreDefaults();

protected:
  // A lone button becomes the default, unless the owner is being read.
  void Update(TCollectionItem* Item) override;
  bool OwnerLoading() const;
};

// The text of the error a button past the most raises.
constexpr const char* TooManyEditButtonsText = "Too many buttons ( >= %d)";
