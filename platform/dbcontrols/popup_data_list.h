#pragma once
// TPopupDataList: a data-aware list for drop-downs. It shows ListField of
// the records of its ListSource, RowCount rows at a time (its data link's
// record window), and marks the record whose KeyField equals KeyValue.
// A press or a drag over a row, and the arrow and page keys, choose a
// record: the list source's cursor moves to it and KeyValue becomes its
// key. Setting KeyValue moves the cursor to its record (the first record
// when none holds it). The wheel and the vertical scroll bar move the
// cursor without choosing; the bar stands for all the records, its thumb
// for the record window, and shows only while the records outnumber the
// rows.

#include <string>

#include "platform/controls/custom_control.h"
#include "platform/core/variant.h"

class TDataSource;
class TDataSet;
class TField;
class TPopupDataListLink;

class TPopupDataList : public TCustomControl {
  DECLARE_CLASS(TPopupDataList, TCustomControl)
public:
  explicit TPopupDataList(TComponent* AOwner);
  ~TPopupDataList() override;

  TDataSource* ListSource() const;
  // The fields are looked up again; a name the data set lacks raises the
  // data layer's field-not-found error and leaves no source.
  void SetListSource(TDataSource* Value);
  const std::string& KeyField() const { return FKeyField; }
  void SetKeyField(const std::string& Value);
  const std::string& ListField() const { return FListField; }
  void SetListField(const std::string& Value);
  const TVariant& KeyValue() const { return FKeyValue; }
  void SetKeyValue(const TVariant& Value);
  int RowCount() const { return FRowCount; }
  // At least 1; the height follows.
  void SetRowCount(int Value);
  int RowHeight();
  // Sets the height from the rows and the borders.
  void UpdateHeight();
  bool CanFocus() const override { return false; }
  // The data set of the list source while it is open, else null.
  TDataSet* ListDataSet() const;
  // The record of the window shown at Row (0 first), or -1.
  int RecordAt(int Y);
  // The list field's text of the window's row Row.
  std::string RowText(int Row);

  void Dispatch(TMessage& Message) override;

protected:
  // The top and bottom borders together, added to the rows' height.
  virtual int GetBorderSize() { return 2; }
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;

private:
  friend class TPopupDataListLink;

  void LinkChanged();
  void UpdateFields();
  // Moves the cursor to the window's row and takes its key.
  void SelectRow(int Row);
  void ChooseCurrent();
  void ScrollBy(int Distance);
  // Brings the record window's first record to Top, the cursor keeping
  // its row in the window.
  void ScrollTo(int Top);
  void UpdateScrollBar();
  bool IsKeyRow();
  void WMVScroll(TMessage& Message);
  void WMMouseWheel(TMessage& Message);

  TOwned<TPopupDataListLink> FLink;
  std::string FKeyField;
  std::string FListField;
  TField* FKeyFieldObject = nullptr;
  TField* FListFieldObject = nullptr;
  TVariant FKeyValue;
  int FRowCount = 7;
};
