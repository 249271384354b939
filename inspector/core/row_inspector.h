#pragma once
// TCustomqvInspectorControl: the inspector that shows row components. Every
// visible row has one node; the core's questions about a line (caption,
// value, image, height, category, editor) are answered by the line's row,
// and the editing events are the rows' and the inspector's.
// Unit qvInspct.

#include <algorithm>
#include <string>
#include <vector>

#include "inspector/core/inspector.h"
#include "inspector/core/row.h"

class TFiler;
class TStream;
class TqvInspectorComplexRow;
class TqvNodeOrderReader;

using TqvInspectorEditingEvent =
    TEvent<void(TObject* Sender, TqvInspectorNode* Node, TqvInspectorRow* Row, bool& Allow)>;
using TqvInspectorEditedEvent = TEvent<void(TObject* Sender, TqvInspectorNode* Node, TqvInspectorRow* Row)>;
using TqvInspectorGetEditColor = TEvent<void(TObject* Sender, TColor& AColor)>;
using TqvInspectorGetEditFont = TEvent<void(TObject* Sender, TFont*& AFont)>;

class TCustomqvInspectorControl : public TCustomqvInspector {
  DECLARE_CLASS(TCustomqvInspectorControl, TCustomqvInspector)
public:
  explicit TCustomqvInspectorControl(TComponent* AOwner);
  ~TCustomqvInspectorControl() override;

  // For an inspector that appears in forms: the core's properties and the
  // row events.
  static void PublishProperties(TMetaClass& cls);

  int RowCount() const { return int(FRows.size()); }
  TqvInspectorRow* Rows(int Index) const { return FRows.at(size_t(Index)); }
  int VisibleRowCount() const;
  // Compared without case.
  TqvInspectorRow* FindRow(const std::string& Name) const;
  TqvInspectorRow* GetNodeRow(TqvInspectorNode* Node) const;
  // A row owned by the inspector itself (not stored with the form).
  TqvInspectorRow* CreateRow(TClass RowClass);
  // A row owned by the inspector's owner, named <inspector>Row<N>.
  TqvInspectorRow* AddRow(TClass RowClass);
  void DestroyRows();
  // The form stores the rows it owns as the inspector's children, in list
  // order; rows the inspector owns itself are not stored.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  void AttachRow(TqvInspectorRow* Row);
  void DetachRow(TqvInspectorRow* Row);
  // A new root node for a row that is shown again.
  void GiveNode(TqvInspectorRow* Row);
  // Every complex row's item that shows Row lets it go (inspector/core/complex_row.cpp).
  void ReleaseRow(TqvInspectorRow* Row);
  bool IsInComplexRow(const TqvInspectorRow* Row) const;
  // The row a line's editor edits: for a complex line the row of its
  // focused cell (none when that cell has no row), else the line's row.
  TqvInspectorRow* EditedRow(TqvInspectorNode* Node) const;
  // The cell of the focused complex line that the editor and Tab use.
  int FocusedCellIndex() const { return std::max(FFocusedCellIndex, 0); }
  void SetFocusedCellIndex(int Index);
  const TVariant& LastEditValue() const { return FLastEditValue; }
  const std::string& RegistryPath() const { return FRegistryPath; }
  void SetRegistryPath(const std::string& Value) { FRegistryPath = Value; }

  TqvInspectorRowDrawValue OnDrawCaption;
  TqvInspectorRowDrawValue OnDrawValue;
  TNotifyEvent OnEditChange;
  TqvInspectorEditingEvent OnEditing;
  TqvInspectorEditedEvent OnEdited;
  TqvEditValidateEvent OnEditValidate;
  TqvInspectorGetEditColor OnGetEditColor;
  TqvInspectorGetEditFont OnGetEditFont;

  // --- the stored line order and layout (inspector/core/persistence.cpp) -------------
  // The line order by row name: the form's "Data" bytes.
  void WriteData(TStream* Stream);
  // Keeps the stored order until ApplyStoredNodes.
  void ReadData(TStream* Stream);
  // Moves the lines the kept order names, then expands the stored ones; it
  // stops quietly at a name without a row or at bytes that do not fit.
  void ApplyStoredNodes();
  void SaveToStream(TStream* Stream);
  // Shows every row not placed in a complex row first, so that every
  // stored name finds its line.
  void LoadFromStream(TStream* Stream);
  // Below the user's key; nothing happens when the key does not exist.
  void LoadFromRegistry(const std::string& Path);
  void SaveToRegistry(const std::string& Path);
  // Object: an ini file (TCustomIniFile) or a registry (TRegIniFile).
  void LoadFromRegIniFile(TObject* Object, const std::string& Path);
  void SaveToRegIniFile(TObject* Object, const std::string& Path);
  void LoadFromRegIni(TqvRegIniWrapper* Wrapper, const std::string& Path) override;
  void SaveToRegIni(TqvRegIniWrapper* Wrapper, const std::string& Path) override;
  // With ioStoreToRegistry, the layout goes to RegistryPath below the user's key.
  void LoadLayoutFromRegistry();
  void SaveLayoutToRegistry();

  // --- its own virtual operations ---------------------------------------------
  virtual bool CanStoreData() { return true; }
  virtual TClass GetDefaultRowClass();
  virtual void RowChanged();
  virtual bool IsRowValueUnchanged(const TVariant& Value, TqvInspectorRow* Row) { return false; }
  virtual void ClearRows();
  // Makes this inspector's rows copies of Source's, in Source's line order.
  virtual void CopyRowsFrom(TCustomqvInspectorControl* Source);
  // True while SetName renames the rows after the inspector.
  bool RenamingRows() const { return FRenamingRows; }

  // --- the core's operations answered by the rows -----------------------------
  TqvInspectorNode* CreateNode() override;
  void NodeAdded(TqvInspectorNode* Node) override;
  void GetCellTexts(TqvInspectorNode* Node, std::string& Caption, std::string& ValueText) override;
  int GetImageIndex(TqvInspectorNode* Node) override;
  bool IsCategoryNode(TqvInspectorNode* Node) override;
  bool IsComplexNode(TqvInspectorNode* Node) override;
  void ValidateCellIndex(int& Index) override;
  void FocusChanged() override;
  bool FocusNextCell(bool Forward) override;
  bool CanMoveCell(bool Forward) override;
  void GetCellHitInfo(TqvInspectorNode* Node, const TRect& R, TRect& CellRect, int& CellIndex,
                      TPoint Point) override;
  TRect GetEditRect(TqvInspectorNode* Node) override;
  int GetNodeHeight(TqvInspectorNode* Node) override;
  void SetNodeHeight(TqvInspectorNode* Node, int Height) override;
  int CalcRowHeight(TCanvas* Canvas) override;
  void NotifyChanged() override;
  void DrawCaptionCell(TCanvas* Canvas, TqvInspectorNode* Node, const TqvInspectorCellParts& Parts,
                       std::string& Text) override;
  void DrawValueCell(TCanvas* Canvas, const TRect& ValueRect, TqvInspectorNode* Node, std::string& Text,
                     TAlignment& Alignment) override;
  void DrawCaption(TCanvas* Canvas, TqvInspectorNode* Node, const std::string& Text, const TRect& R) override;
  void DrawValue(TCanvas* Canvas, const TRect& R, TqvInspectorCellViewData& CellViewData) override;
  bool CanShowEditor() override;
  TqvInplaceEdit* CreateEditor(TqvInspectorNode* Node) override;
  TqvInplaceEdit* FindEditor(TqvInspectorNode* Node) override;
  void InitEditor(TqvInplaceEdit* Editor) override;
  void LoadEditValue(TqvInspectorNode* Node, TqvInplaceEdit* Editor, TVariant& Value) override;
  void PostEditValue(TqvInspectorNode* Node, TqvInplaceEdit* Editor, TVariant& Value) override;
  void DoEditChange(TqvInspectorRow* Row) override;
  void DoEditValidate(TqvInspectorRow* Row, std::string& ErrorText, bool& Accept) override;
  TColor EditorColor() override;
  TFont* EditorFont() override;

  // --- dragging and hints -------------------------------------------------------
  // The hidden row the customize form drags back in; forgotten after every drag.
  TqvInspectorRow* CustomizeRow() const { return FCustomizeRow; }
  void SetCustomizeRow(TqvInspectorRow* Row) { FCustomizeRow = Row; }
  void PrepareDrop(TqvInspectorNode*& DragNode, TqvInspectorNode* Target, int Mode) override;
  void GetNodeCaption(TqvInspectorNode* Node, std::string& Caption) override;
  bool GetRowHint(TqvInspectorNode* Node, int CellIndex, bool& IsRowHint, int& X, std::string& Text,
                  const TRect& CellRect, bool ForValue, const TRect& ComplexCellRect) override;
  void HideDroppedNode(TqvInspectorNode* Node) override;

  // At design time the rows named after the inspector follow its new name.
  void SetName(const std::string& NewName) override;

protected:
  // True while a node is made for a row (not a row for a node).
  bool CreatingRowNode() const { return FCreatingCounterpart; }
  void SetLastEditValue(const TVariant& Value) { FLastEditValue = Value; }
  // A press on a cell of a complex line focuses that cell.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void DefineProperties(TFiler* Filer) override;
  void Loaded() override;
  // The layout is saved while the inspector is whole; a failing save goes
  // to the application's handler and the destruction goes on.
  void BeforeDestruction() override;
  void DoEndDrag(TObject* Target, int X, int Y) override;
  // Rows that follow the locale hear of a settings change.
  void CMSettingsChanged(TMessage& Message) override;

private:
  // Binds a row and a node both ways.
  static void Bind(TqvInspectorRow* Row, TqvInspectorRowNode* Node);
  int MeasuredHeight(TqvInspectorNode* Node, TqvInspectorRow* Row);
  int MeasuredComplexHeight(TqvInspectorNode* Node, TqvInspectorComplexRow* Row);
  // The height Row's value text needs in Cell; 0 when its editor class
  // cannot measure.
  int MeasureValueText(TqvInspectorRow* Row, const TRect& Cell);
  TRect MeasuredValueRect(TqvInspectorNode* Node);
  void DrawComplexCaption(TCanvas* Canvas, TqvInspectorNode* Node, TqvInspectorComplexRow* Row, const TRect& R);
  void DrawComplexValue(TCanvas* Canvas, TqvInspectorComplexRow* Row, const TRect& R, TqvInspectorCellViewData& Cell);
  void PaintRowValue(TCanvas* Canvas, TqvInspectorRow* Row, const TRect& R, TqvInspectorCellViewData& Cell);
  void WriteNodeRecords(TStream* Stream, TqvInspectorNode* Node);
  bool ApplyStoredLines(TqvNodeOrderReader& Reader);
  void ApplyStoredExpansion(TqvNodeOrderReader& Reader);
  void LoadStoredCategories(TqvRegIniWrapper* Wrapper, const std::string& Path);
  TqvInspectorComplexRow* FocusedComplexRow() const;
  void CopyRowOrder(TqvInspectorNode* SourceNode, TqvInspectorNode* Parent);
  // The copied complex rows' items show the copies of Source's rows.
  void PlaceCopiedRows(const TCustomqvInspectorControl* Source);
  void RenameRows(const std::string& FormerName);

  std::vector<TqvInspectorRow*> FRows;
  bool FCreatingCounterpart = false;
  bool FRenamingRows = false;
  TqvInspectorRow* FCustomizeRow = nullptr;
  TOwned<TFont> FEditFont;
  TVariant FLastEditValue;
  std::string FRegistryPath;
  // The "Data" bytes read with the form, until Loaded applies them.
  std::string FPendingNodeOrder;
  int FFocusedCellIndex = -1;
};
