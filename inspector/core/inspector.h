#pragma once
// TCustomqvInspector: the inspector core, an editor container that shows a
// tree of lines (TqvInspectorNode), each split at the divider into a caption
// and a value cell, in one column or in bands side by side. Everything the
// inspectors built on it answer differently is a virtual operation here
// with the core's answer; the inspector with rows overrides most of them.
// Unit qvInspct.

#include <string>
#include <vector>

#include "editors/framework/container.h"
#include "editors/framework/container_hint.h"
#include "inspector/core/node.h"
#include "inspector/core/types.h"
#include "inspector/core/view_info.h"
#include "platform/controls/drag_image_list.h"
#include "platform/controls/drag_object.h"
#include "platform/controls/form.h"
#include "platform/gfx/image_list.h"

class TCanvas;
class TqvInspectorRow;
class TqvRegIniWrapper;

// What the inspector hands to a value's drawing.
struct TqvInspectorCellViewData {
  HBRUSH Brush = nullptr;
  HFONT Font = nullptr;
  TColor BkColor = clWindow;
  TColor TextColor = clWindowText;
  TAlignment Alignment = taLeftJustify;
  std::string Text;
  int TextLength = 0;
  bool EndEllipsis = false;
  TqvInspectorNode* Node = nullptr;
  bool IsHot = false;
  TRect Bounds;
};

// The result of GetHitInfo.
struct TqvInspectorHitInfo {
  TqvInspectorNode* Node = nullptr;
  int VisibleIndex = -1;
  TqvInspectorHitKind Kind = ihOutside;
  int BandIndex = -1;
  int CellIndex = -1;
  TRect CellRect;
};

using TqvInspectorChangeNodeEvent =
    TEvent<void(TObject* Sender, TqvInspectorNode* OldNode, TqvInspectorNode* Node)>;

class TCustomqvInspector : public TCustomqvContainer {
  DECLARE_CLASS(TCustomqvInspector, TCustomqvContainer)
public:
  explicit TCustomqvInspector(TComponent* AOwner);
  ~TCustomqvInspector() override;

  // For an inspector that appears in forms: publishes the core's layout and
  // paint properties, Color among them, in their reading order.
  static void PublishProperties(TMetaClass& cls);

  // --- the tree -------------------------------------------------------------
  TqvInspectorNode* AddNode();
  virtual void ClearNodes();
  int Count() const { return int(FRoots.size()); }
  TqvInspectorNode* Items(int Index) const;
  TqvInspectorNode* FocusedNode() const { return FFocusedNode; }
  int FocusedIndex() const { return GetVisibleIndex(FFocusedNode); }
  TqvInspectorNode* TopNode() const { return FTopNode; }
  int TopIndex() const { return GetVisibleIndex(FTopNode); }
  void SetTopIndex(int Index);
  int VisibleCount() const;
  int GetVisibleIndex(const TqvInspectorNode* Node) const;
  TqvInspectorNode* GetVisibleNode(int Index) const;
  TqvInspectorNode* GetNextVisible(const TqvInspectorNode* Node) const;
  TqvInspectorNode* LastVisibleNode() const;
  void FullCollapse();
  void BeginUpdate() { ++FUpdateLock; }
  void EndUpdate();
  bool IsLocked() const { return FUpdateLock != 0; }
  virtual void SetFocusedNode(TqvInspectorNode* Node);
  virtual void SetFocusedIndex(int Index);
  void MakeNodeVisible(TqvInspectorNode* Node);
  // Repaints a line (to the bottom of the view with ToBottom).
  void InvalidateNode(TqvInspectorNode* Node, bool ToBottom);

  // --- layout ---------------------------------------------------------------
  TqvInspectorOptions Options() const { return FOptions; }
  void SetOptions(TqvInspectorOptions Value);
  int BandWidth() const { return FBandWidth; }
  void SetBandWidth(int Value);
  int DividerPos() const { return FDividerPos; }
  void SetDividerPos(int Value);
  int MaxRowTextLineCount() const { return FMaxRowTextLineCount; }
  void SetMaxRowTextLineCount(int Value);
  int MinBandWidth() const { return FMinBandWidth; }
  void SetMinBandWidth(int Value);
  int MinColumnWidth() const { return FMinColumnWidth; }
  void SetMinColumnWidth(int Value);
  int RowHeight() const { return FRowHeight; }
  bool RowHeightAssigned() const { return FRowHeightAssigned; }
  void SetRowHeight(int Value);
  int LeftBand() const { return FLeftBand; }
  void SetLeftBand(int Band);
  int BandCount() const { return FBandCount; }
  int VisibleBandCount() const { return FVisibleBandCount; }
  int FullyVisibleBandCount() const { return FFullyVisibleBandCount; }
  // Lines shown whole, and lines shown at all.
  int PageSize() const { return FPageSize; }
  int ShownLineCount() const { return FShownLineCount; }
  const TqvInspectorMetrics& Metrics() const { return FMetrics; }
  void RecalcMetrics();
  void ClampTopIndex();
  // The width the divider lives in.
  int ColumnWidth() const;
  // Every shown band with its lines, as painting and hit testing see it.
  TqvInspectorViewInfo BuildViewInfo();
  // The first line of a band, and the band of a line.
  TqvInspectorNode* FirstNodeOfBand(int Band);
  int BandOfNode(const TqvInspectorNode* Node);

  // --- painting -------------------------------------------------------------
  TqvInspectorPaintStyle PaintStyle() const { return FPaintStyle; }
  void SetPaintStyle(TqvInspectorPaintStyle Value);
  TColor GridColor() const { return FGridColor; }
  void SetGridColor(TColor Value);
  bool GridColorStored() const;
  // Whether Color differs from what the paint style gives.
  bool ColorStored() const;
  bool Flat() const { return FFlat; }
  void SetFlat(bool Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TqvInspectorCellParts CalcRowRects(TqvInspectorNode* Node, TRect LineRect);
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  const std::string& ComplexRowSeparator() const { return FComplexRowSeparator; }
  void SetComplexRowSeparator(const std::string& Value);

  // --- input ----------------------------------------------------------------
  TqvInspectorHitInfo GetHitInfo(TPoint Point);
  TqvInspectorState State() const { return FState; }
  TqvInspectorNode* HotNode() const { return FHotNode; }
  TqvInspectorNode* PressedNode() const { return FPressedNode; }

  // --- dragging lines, row hints and the customize form -----------------------
  // Lines drag while a customize form is attached, or with dmAutomatic.
  bool CanDragNodes();
  // The line being dragged; none outside a drag and while a hidden row is
  // dragged back from the customize form.
  TqvInspectorNode* DragNode() const { return FDragNode; }
  // Starts dragging Node as if it had been pressed and moved.
  void BeginDragNode(TqvInspectorNode* Node);
  // A drop on the inspector; with a customize form attached the form hands
  // its own drops here too, in the inspector's client coordinates.
  void DragDrop(TObject* Source, int X, int Y) override;
  bool ShowRowHint() const { return FShowRowHint; }
  void SetShowRowHint(bool Value);
  void UpdateRowHint(bool Delayed);
  void HideRowHint();
  TqvContainerHintWindow* RowHintWindow() const { return FRowHintWindow.get(); }
  // The customize form: the inspector owns an attached form and tells it
  // of drags (WM_APP + 201) and of layout changes (WM_APP + 202).
  TCustomForm* CustomizeForm() const { return FCustomizeForm; }
  void AttachCustomizeForm(TCustomForm* Form);
  void DetachCustomizeForm();
  // Posts one WM_APP + 202 to the customize form unless one is waiting.
  void TellCustomizeForm();
  TNotifyEvent OnHideCustomizeForm;
  TNotifyEvent OnShowCustomizeForm;

  // --- editing --------------------------------------------------------------
  TqvInplaceEdit* Editor() const { return FEditor; }
  TqvInspectorNode* EditedNode() const { return FEditedNode; }
  void UpdateEditor(bool AShow, bool AReload);
  void ShowEditor();
  void PostEditor();
  void HideEditor();
  void ApplyEditor(bool KeepEditor);

  // --- the container's questions --------------------------------------------
  bool CanEditorModify() override { return true; }
  bool IsEditorCharValid(char32_t Ch) override { return true; }
  TColor EditorColor() override { return clWindow; }
  bool TracksEditorDblClick() override { return true; }
  bool EditorWantsTab() override;
  void EditorKeyDown(WORD& Key, TShiftState Shift) override;
  void EditorFocusChanged() override { InvalidateNode(FFocusedNode, false); }
  // Every hosted editor takes its look from the inspector's paint style.
  TqvEditStyle* CreateEditStyle(TqvInplaceEdit* Editor) override;

  TqvInspectorChangeNodeEvent OnChangeNode;

  // --- the virtual operations, in the order later inspectors rely on --------
  virtual bool CanScroll() { return true; }
  virtual void NodeAdded(TqvInspectorNode* Node);
  virtual int CalcRowHeight(TCanvas* Canvas) { return CalcTextHeight(Canvas); }
  virtual int CalcTextHeight(TCanvas* Canvas);
  virtual void ValidateCellIndex(int& Index) {}
  virtual void SetHotNode(TqvInspectorNode* Node);
  virtual void FocusChanged();
  virtual TqvInspectorNode* CreateNode() = 0;
  virtual void NodeDeleted(TqvInspectorNode* Node, TqvInspectorNode* PrevOrParent, TqvInspectorNode* NextVisible,
                           bool WasLast, bool WasVisible);
  virtual void DoChangeNode(TqvInspectorNode* OldNode, TqvInspectorNode* Node);
  virtual void PrepareDrop(TqvInspectorNode*& DragNode, TqvInspectorNode* Target, int Mode) {}
  virtual void DrawCaption(TCanvas* Canvas, TqvInspectorNode* Node, const std::string& Text, const TRect& R);
  virtual void DrawCaptionCell(TCanvas* Canvas, TqvInspectorNode* Node, const TqvInspectorCellParts& Parts,
                               std::string& Text);
  virtual void DrawValueCell(TCanvas* Canvas, const TRect& ValueRect, TqvInspectorNode* Node, std::string& Text,
                             TAlignment& Alignment);
  virtual void DoHideCustomizeForm();
  virtual void DoShowCustomizeForm();
  virtual void DrawValue(TCanvas* Canvas, const TRect& R, TqvInspectorCellViewData& CellViewData) {}
  virtual void AdjustEditRect(const TRect& R, TRect& Bounds);
  virtual void NotifyChanged() { TellCustomizeForm(); }
  virtual void GetCellHitInfo(TqvInspectorNode* Node, const TRect& R, TRect& CellRect, int& CellIndex,
                              TPoint Point) {}
  virtual void GetNodeCaption(TqvInspectorNode* Node, std::string& Caption);
  virtual int GetImageIndex(TqvInspectorNode* Node) { return -1; }
  virtual int GetNodeHeight(TqvInspectorNode* Node);
  virtual void GetCellTexts(TqvInspectorNode* Node, std::string& Caption, std::string& ValueText) = 0;
  virtual TColor GetValueFontColor();
  virtual bool FocusNextCell(bool Forward) { return false; }
  virtual bool IsCategoryNode(TqvInspectorNode* Node) { return false; }
  virtual bool IsComplexNode(TqvInspectorNode* Node) { return false; }
  virtual bool IsCustomizing() { return FCustomizeForm != nullptr; }
  virtual bool CanMoveCell(bool Forward) { return false; }
  virtual bool IsHotNode(TqvInspectorNode* Node) { return Node == FHotNode && FState == imsNone; }
  virtual bool HasImage(TqvInspectorNode* Node);
  virtual bool GetRowHint(TqvInspectorNode* Node, int CellIndex, bool& IsRowHint, int& X, std::string& Text,
                          const TRect& CellRect, bool ForValue, const TRect& ComplexCellRect) {
    return false;
  }
  virtual void LayoutChanged();
  virtual void RowsChanged() {}
  virtual void NodeChanged(TqvInspectorNode* Node, bool Relayout);
  virtual void CalcVisibleRows();
  virtual void UpdateScrollBars();
  virtual void SetNodeHeight(TqvInspectorNode* Node, int Height) {}
  // A line dropped on the customize form is hidden; the inspector with rows hides its row.
  virtual void HideDroppedNode(TqvInspectorNode* Node) {}
  virtual void LoadFromRegIni(TqvRegIniWrapper* Wrapper, const std::string& Path);
  virtual void SaveToRegIni(TqvRegIniWrapper* Wrapper, const std::string& Path);
  virtual bool CanShowEditor();
  virtual TqvInplaceEdit* CreateEditor(TqvInspectorNode* Node);
  virtual void DoEditChange(TqvInspectorRow* Row) {}
  virtual void DoEditValidate(TqvInspectorRow* Row, std::string& ErrorText, bool& Accept) {}
  virtual TqvInplaceEdit* FindEditor(TqvInspectorNode* Node) { return FEditor; }
  virtual std::string GetEditingText();
  virtual TRect GetEditRect(TqvInspectorNode* Node);
  virtual bool IsDynamicSizing();
  virtual void SetEditingText(const std::string& Text);
  virtual void PostEditValue(TqvInspectorNode* Node, TqvInplaceEdit* Editor, TVariant& Value) { Value = TVariant(""); }
  void InitEditor(TqvInplaceEdit* Editor) override;
  virtual void LoadEditValue(TqvInspectorNode* Node, TqvInplaceEdit* Editor, TVariant& Value) { Value = TVariant(""); }
  virtual void RefreshEditor();

protected:
  void Loaded() override;
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  void WMSetCursor(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void DoExit() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void CMShowHintChanged(TMessage& Message) override;
  void DoStartDrag(TDragObject*& DragObject) override;
  void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
  void DoEndDrag(TObject* Target, int X, int Y) override;
  TDragImageList* GetDragImages() override { return FDragImages.get(); }

  bool Loading() const { return FLoadingRows; }
  void SetLoadingRows(bool Value) { FLoadingRows = Value; }

private:
  friend class TqvInspectorNode;
  friend class TqvInspectorPainter;

  void ImagesChanged(TObject* Sender);

  // The tree.
  void RepaintFocusChange(TqvInspectorNode* OldNode, TqvInspectorNode* NewNode);
  void NodeCollapsed(TqvInspectorNode* Node);
  void ForgetNodeReferences(TqvInspectorNode* Node);

  // The layout.
  void CountBands();
  int ClampDivider(int Value) const;
  void RememberDividerProportion();
  void ApplyAutoWidth();
  TqvInspectorBand BuildBand(int Band, TqvInspectorNode* First, const TRect& Client);
  int CountLinesFittingUpward(TqvInspectorNode* Last) const;
  void HandleScroll(int Bar, int Code);
  int MinimalNodeHeight(TqvInspectorNode* Node) const;

  // Sizing.
  bool IsSizing() const {
    return FState == imsDividerSizing || FState == imsBandSizing || FState == imsRowSizing;
  }
  void StartSizing(TqvInspectorState SizingState, int X, int Y);
  void MoveSizing(int X, int Y);
  void EndSizing();
  void CancelSizing();
  void DrawSizingLine();
  int LineTop(TqvInspectorNode* Node);

  // Input.
  TqvInspectorHitKind HitLinePart(TqvInspectorHitInfo& Hit, const TRect& LineRect, TPoint Point);
  bool HasFocusWithin();
  void PressLeft(TShiftState Shift, int X, int Y);
  void PressLine(const TqvInspectorHitInfo& Hit, TShiftState Shift, int X, int Y);
  void EndPress(bool OverPressedLine);
  void PressEmpty(TShiftState Shift, TPoint Point);
  void AutoScroll();
  void MoveFocus(bool Forward);
  bool NavigationKeyCannotMove(WORD Key, TShiftState Shift);
  void EditorCategoryKeys(WORD& Key, TShiftState Shift);

  // Dragging and hints.
  void PressLeftToDrag(TMessage& Message);
  void MoveToDrag(TPoint Point, TqvInspectorNode* HitNode);
  // Esc during a drag ends it without a drop.
  bool CancelDragOnEscape(WORD Key);
  void DragOverPoint(TPoint Point);
  bool IsOwnDrag(TObject* Source) const;
  void BuildDragImage();
  void TrackRowHint();
  void ForgetRowHint();
  void StartHintTimer(uintptr_t Timer, UINT Period);

  // Editing.
  void LoadCurrentEditor();
  void HandleFailedWrite(bool KeepEditor);

  std::vector<TqvInspectorNode*> FRoots;
  // The lines the roots show, in all and summed by position.
  int FRootLines = 0;
  TqvLineCounts FRootCounts;
  TqvInspectorNode* FFocusedNode = nullptr;
  TqvInspectorNode* FTopNode = nullptr;
  TqvInspectorNode* FHotNode = nullptr;
  TqvInspectorNode* FSizingNode = nullptr;
  TqvInspectorNode* FEditedNode = nullptr;
  TqvInspectorNode* FPressedNode = nullptr;
  int FUpdateLock = 0;

  TqvInspectorOptions FOptions = DefaultInspectorOptions;
  int FBandWidth = 200;
  int FDividerPos = 0;
  int FMaxRowTextLineCount = 3;
  int FMinBandWidth = 43;
  int FMinColumnWidth = 30;
  int FRowHeight = 0;
  bool FRowHeightAssigned = false;
  TqvInspectorMetrics FMetrics;
  int FLeftBand = 0;
  int FBandCount = 1;
  int FVisibleBandCount = 1;
  int FFullyVisibleBandCount = 1;
  int FPageSize = 1;
  int FShownLineCount = 1;
  int FRememberedDivider = 0;
  int FRememberedColumnWidth = -1;
  bool FHandlingResize = false;
  bool FLoadingRows = false;

  TqvInspectorPaintStyle FPaintStyle = ipsStandard;
  TColor FGridColor = clBtnShadow;
  TColor FValueColor = clNavy;
  bool FFlat = false;
  TCustomImageList* FImages = nullptr;
  TOwned<TChangeLink> FImagesLink{new TChangeLink};
  std::string FComplexRowSeparator;
  TBorderStyle FBorderStyle = bsSingle;
  TqvInspectorCellViewData FCellViewData;

  TqvInspectorState FState = imsNone;
  TqvInspectorHitInfo FHitInfo;
  TPoint FPressedPoint;
  TPoint FLastNCHitPoint;
  int FClickCellIndex = -1;
  TqvInplaceEdit* FClickEditor = nullptr;
  TqvInspectorNode* FClickNode = nullptr;
  int FSizingStart = 0;
  int FSizingBand = 0;
  int FSizingPos = 0;
  int FSizingLineTop = 0;

  TqvInplaceEdit* FEditor = nullptr;

  TqvInspectorNode* FDragNode = nullptr;
  TOwned<TDragImageList> FDragImages;
  TOwned<TDragObject> FDragObject;
  TCursor FSavedDragCursor = crDrag;

  bool FShowRowHint = false;
  // The cell a hint was last asked for.
  TqvInspectorNode* FHintNode = nullptr;
  TqvInspectorHitKind FHintKind = ihOutside;
  int FHintCellIndex = -1;
  bool FHintTimerRunning[2] = {false, false};
  TOwned<TqvContainerHintWindow> FRowHintWindow;

  TCustomForm* FCustomizeForm = nullptr;
  // The customize form's bounds kept while it is hidden; NoBound until kept.
  static constexpr int NoBound = -10000;
  int FCustomizeLeft = NoBound;
  int FCustomizeTop = NoBound;
  int FCustomizeWidth = NoBound;
  int FCustomizeHeight = NoBound;
};

// The timer of automatic scrolling while a line is pressed or dragged, and
// the row hint's delay and its showing time.
constexpr uintptr_t InspectorScrollTimer = 1;
constexpr UINT InspectorScrollTimerPeriod = 60;
constexpr uintptr_t InspectorHintDelayTimer = 2;
constexpr uintptr_t InspectorHintHideTimer = 3;

// The messages to the customize form: a line's drag starts (wParam 1 for a
// category), and the layout or the set of shown rows changed.
constexpr UINT WM_INSPECTOR_DRAG_START = WM_APP + 201;
constexpr UINT WM_INSPECTOR_CHANGED = WM_APP + 202;

// The drag cursors, entered in the screen's table by the inspector's unit.
constexpr TCursor crqvInspectorInsert = -1128;
constexpr TCursor crqvInspectorAddChild = -1129;
constexpr TCursor crqvInspectorAdd = -1130;
constexpr TCursor crqvInspectorHide = -1141;
constexpr TCursor crqvInspectorNoDrag = -1142;
