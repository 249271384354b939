#pragma once
// TqvDBInspector: the inspector that shows and edits the fields of a data
// set's current record, one data-bound row per field. It reaches the data
// only through its link (TqvInspectorDataLink): it puts the data set into
// edit when the user starts changing a value, writes the editor's value into
// the field when the value is posted, when the inspector is left and when
// the link asks for pending data, reloads the editor when the record or the
// focused row's field changes, and lets Esc undo an edit or cancel the data
// set's edit. It never posts the record itself.
//
// With DefaultFields the inspector makes one row per visible field itself
// (owned by it, never stored with the form); otherwise the rows are the
// form's, each naming its field.
// Unit qvDBInsp.

#include <cstdint>

#include "inspector/core/row_inspector.h"
#include "platform/core/set.h"

class TDataSet;
class TDataSource;
class TField;
class TqvInspectorDataLink;

enum TqvDBInspectorOption : uint8_t {
  dioAutoBandCount, dioAutoWidth, dioBandSizing, dioCancelOnExit, dioColumnSizing, dioDrawEndEllipsis,
  dioDynamicColumnSizing, dioEditing, dioEnterThrough, dioNoCancel, dioRowAutoHeight, dioRowSizing,
  dioStoreToRegistry, dioTabs, dioTabThrough
};
using TqvDBInspectorOptions = TSet<TqvDBInspectorOption>;

inline const TqvDBInspectorOptions DefaultDBInspectorOptions{
    dioAutoWidth, dioBandSizing, dioCancelOnExit, dioColumnSizing, dioDynamicColumnSizing, dioEditing};

// The core options the published ones stand for; dioCancelOnExit and
// dioNoCancel are the data-bound inspector's own.
TqvInspectorOptions CoreInspectorOptions(TqvDBInspectorOptions Options);

class TqvDBInspector : public TCustomqvInspectorControl {
  DECLARE_CLASS(TqvDBInspector, TCustomqvInspectorControl)
public:
  explicit TqvDBInspector(TComponent* AOwner);
  ~TqvDBInspector() override;

  TqvInspectorDataLink* DataLink() const { return FDataLink.get(); }
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  bool DefaultFields() const { return FDefaultFields; }
  void SetDefaultFields(bool Value);
  TqvDBInspectorOptions Options() const { return FOptions; }
  void SetOptions(TqvDBInspectorOptions Value);
  // True while CanEditorModify puts the data set into edit.
  bool StartingEdit() const { return FStartingEdit; }
  // Whether the form is being read: rows then do not look up their fields.
  bool IsLoading() const;

  TField* FocusedField();
  void FocusField(TField* Field);
  // From the link: the record, or one field of it (Field), changed.
  void RecordChanged(TField* Field, bool InDataSetChanged);
  // Reloads the editor when the focused row's field no longer holds the
  // value last written from or loaded into it.
  void UpdateEditValue();
  // From the link: a pending editor change is validated and written.
  void UpdateData();

  // --- its own virtual operations -----------------------------------------------
  virtual void BuildFieldMap();
  virtual void DataLinkActiveChanged(bool Active);

  // --- overrides ------------------------------------------------------------------
  bool CanEditorModify() override;
  bool IsEditorCharValid(char32_t Key) override;
  bool CanScroll() override;
  TqvInspectorNode* CreateNode() override;
  void NotifyChanged() override;
  bool CanShowEditor() override;
  void PostEditValue(TqvInspectorNode* Node, TqvInplaceEdit* Editor, TVariant& Value) override;
  TClass GetDefaultRowClass() override;
  bool CanStoreData() override { return !FDefaultFields; }
  bool IsRowValueUnchanged(const TVariant& Value, TqvInspectorRow* Row) override;
  void ClearRows() override;
  bool ExecuteAction(TBasicAction* Action) override;
  bool UpdateAction(TBasicAction* Action) override;

protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void DoExit() override;

private:
  void RebuildDefaultRows();
  TqvInspectorRow* RowForField(TField* Field);
  void RebindDesignedRows();
  bool IsFieldOfAnyRow(TComponent* Field);
  void ClearFieldOfRows(TComponent* Field);
  void CancelOrUpdateOnExit();

  TOwned<TqvInspectorDataLink> FDataLink;
  bool FDefaultFields = true;
  bool FStartingEdit = false;
  TqvDBInspectorOptions FOptions = DefaultDBInspectorOptions;
};
