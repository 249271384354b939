#pragma once
// A complex row shows several other rows side by side in one line: its
// caption cell holds their captions, its value cell their values, divided
// into cells by separators. A row placed in a complex row (an item's Row)
// has no line of its own; it leaves the complex row when it is shown again
// or leaves the inspector.
// Unit qvInspct.

#include <string>
#include <vector>

#include "inspector/core/row.h"
#include "platform/core/collection.h"

class TqvInspectorComplexRow;

class TqvInspectorComplexRowItem : public TCollectionItem {
  DECLARE_CLASS(TqvInspectorComplexRowItem, TCollectionItem)
public:
  explicit TqvInspectorComplexRowItem(TCollection* Collection) : TCollectionItem(Collection) {}

  bool Fixed() const { return FFixed; }
  void SetFixed(bool Value);
  int MinWidth() const { return FMinWidth; }
  // Below 0 gives 0; Width follows when it falls below.
  void SetMinWidth(int Value);
  // Refuses a complex row and a row of another inspector; a row placed
  // here loses its line and leaves any other item.
  TqvInspectorRow* Row() const { return FRow; }
  void SetRow(TqvInspectorRow* Value);
  int Width() const { return FWidth; }
  // Never below MinWidth.
  void SetWidth(int Value);

  std::string DisplayName() const override;
  void Assign(TPersistent* Source) override;

private:
  TqvInspectorComplexRow* ComplexRow() const;

  bool FFixed = false;
  int FMinWidth = 20;
  TqvInspectorRow* FRow = nullptr;
  int FWidth = 50;
};

class TqvInspectorComplexRowItems : public TCollection {
  DECLARE_CLASS(TqvInspectorComplexRowItems, TCollection)
public:
  explicit TqvInspectorComplexRowItems(TqvInspectorComplexRow* Owner);

  TqvInspectorComplexRowItem* Items(int Index) const {
    return static_cast<TqvInspectorComplexRowItem*>(TCollection::Items(Index));
  }
  TqvInspectorComplexRowItem* Add() { return static_cast<TqvInspectorComplexRowItem*>(TCollection::Add()); }
  // The first item showing Row, or -1.
  int IndexOfRow(const TqvInspectorRow* Row) const;
  TqvInspectorComplexRow* ComplexRow() const { return FComplexRow; }

protected:
  // A changed item changes the inspector's layout.
  void Update(TCollectionItem* Item) override;

private:
  TqvInspectorComplexRow* FComplexRow;
};

class TqvInspectorComplexRow : public TqvInspectorTextRow {
  DECLARE_CLASS(TqvInspectorComplexRow, TqvInspectorTextRow)
public:
  explicit TqvInspectorComplexRow(TComponent* AOwner);

  TqvInspectorComplexRowItems* Items() const { return FItems.get(); }
  void SetItems(TqvInspectorComplexRowItems* Value) { FItems->Assign(Value); }
  // The row's Caption, or else its items' captions with Separator between.
  std::string JoinedCaption(const std::string& Separator);
  void Assign(TPersistent* Source) override;

private:
  TOwned<TqvInspectorComplexRowItems> FItems;
};

// The cells and separators of one complex row laid out over a rectangle:
// cell 0, separator, cell 1, ..., the last cell.
struct TqvInspectorComplexRowViewInfoItem {
  TRect Rect;
  bool Fixed = false;
  int MinWidth = 0;
  TqvInspectorRow* Row = nullptr;
  bool IsSeparator = false;
  int Width = 0;
};

class TqvInspectorComplexRowViewInfo {
public:
  TqvInspectorComplexRowViewInfo(TqvInspectorComplexRow* Row, int SeparatorWidth)
      : FRow(Row), FSeparatorWidth(SeparatorWidth) {}

  // Fixed entries keep their width; the others share the rest in proportion
  // to their widths, none below its minimum; the last reaches R's right edge.
  void Calculate(const TRect& R);
  const std::vector<TqvInspectorComplexRowViewInfoItem>& Items() const { return FItems; }
  static int CellIndex(int EntryIndex) { return EntryIndex / 2; }

private:
  void ShareWidths(int Width);
  void Place(const TRect& R);

  TqvInspectorComplexRow* FRow;
  int FSeparatorWidth;
  std::vector<TqvInspectorComplexRowViewInfoItem> FItems;
};
