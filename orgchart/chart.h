#pragma once
// The organisation chart control: a tree of boxes under a hidden root, laid
// out level by level, with selection, expanding and collapsing, moving and
// deleting of nodes, and hooks through which the data-bound chart writes its
// records.
// Unit qvorgchr.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "orgchart/child_list.h"
#include "orgchart/node_rest.h"
#include "platform/controls/custom_control.h"
#include "platform/controls/form.h"
#include "platform/controls/scrolling_content.h"
#include "platform/core/events.h"
#include "platform/core/list.h"
#include "platform/core/set.h"
#include "platform/gfx/color.h"
#include "platform/gfx/geometry.h"

class TqvCustomOrgChart;
class TqvOcNode;
class TqvOcInplaceEdit;
class TStream;
class TFont;
class TCanvas;
class TCustomImageList;
class TChangeLink;
class TFiler;
class TBitmap;
struct TqvPaintPass;
struct TqvLayoutPass;

// Values shared with the node table's TYPE and ALIGN fields.
enum TqvOcNodeAlign : uint8_t { caLeft, caCenter, caRight };

enum TqvOcNodeAttachMode { naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert };

enum TqvOcOption {
  ocSelect, ocFocus, ocButtons, ocDblClick, ocEdit, ocCanDrag, ocShowDrag, ocInsDel, ocRect3D, ocAnimate
};
using TqvOcOptions = TSet<TqvOcOption>;

enum TqvOcEditModeItem { emLeft, emCenter, emRight, emVCenter, emWrap, emUpper, emLower, emGrow };
using TqvOcEditMode = TSet<TqvOcEditModeItem>;

enum TqvOcHitTestItem { htNowhere, htLeft, htRight, htAbove, htBelow, htOnRect, htOnShape, htOnButton };
using TqvOcHitTest = TSet<TqvOcHitTestItem>;

// Values from outside the chart (streams, tables, dialogs) brought into a
// node's narrow fields: sizes clamped to 16 bits rather than wrapped, and
// unknown enumeration values mapped to a default.
uint16_t QvOcClampToWord(int64_t Value);
template <class E>
E QvOcCheckedEnum(int64_t Value, E Last, E Fallback) {
  return Value >= 0 && Value <= Last ? E(Value) : Fallback;
}

// ResetSizeCache kinds.
enum : int { scWidth = 0, scHeight = 1, scBoth = 2 };

// The node's 13-byte stream record; WriteData and ReadData keep its layout.
struct TqvOcNodeInfo {
  uint16_t Width = 0;  // 0 = chart default
  uint16_t Height = 0;
  int32_t Color = clNone;
  uint8_t ChildAlign = caCenter;
  uint8_t Shape = shRectangle;
  int16_t ImageIndex = -1;
  uint8_t ImageAlign = iaNone;

  static constexpr int Size = 13;
  void Encode(uint8_t (&Bytes)[Size]) const;
  void Decode(const uint8_t (&Bytes)[Size]);
};

using TqvOcEvent = TEvent<void(TObject* Sender, TqvOcNode* Node)>;
using TqvOcAllowEvent = TEvent<void(TObject* Sender, TqvOcNode* Node, bool& Allow)>;
using TqvOcGetTextEvent = TEvent<void(TObject* Sender, TqvOcNode* Node, std::string& Text)>;
using TqvOcSetTextEvent = TEvent<void(TObject* Sender, TqvOcNode* Node, const std::string& Text)>;
using TqvOcFontEvent = TEvent<void(TObject* Sender, TqvOcNode* Node, TFont* Font)>;
// The chart's zoom factor, read once and applied inline.
struct TqvZoomFactor {
  int32_t Num = 1;
  int32_t Den = 1;
  bool On = false;
  int operator()(int Value) const { return On ? int(int64_t(Value) * Num / Den) : Value; }
};

using TqvOcDrawEvent = TEvent<void(TObject* Sender, TqvOcNode* Node, TCanvas* ACanvas, const TRect& Rect)>;

// One box of the chart. Created, attached, moved and freed only through its
// chart, which owns it.
class TqvOcNode : public TObject {
  DECLARE_CLASS(TqvOcNode, TObject)
public:
  explicit TqvOcNode(TqvCustomOrgChart* AOwner);
  ~TqvOcNode() override;
  // Freeing a node that its chart is not deleting deletes it through the
  // chart, so it is unlinked and its subtree goes first.
  void BeforeDestruction() override;

  TqvCustomOrgChart* Owner() const { return FRest->Owner; }

  // Tree.
  int Count() const { return int(FItems.size()); }
  TqvOcNode* Items(int Index) const {
    if (unsigned(Index) >= unsigned(Count())) ListIndexError(Index);
    return FItems[size_t(Index)];
  }
  bool HasChildren() const { return FHasChildList; }
  void SetHasChildren(bool Value);
  // Null for a top-level node: the hidden root is never returned.
  TqvOcNode* Parent() const;
  int Index() const { return FRest->Index; }
  TqvOcNode* GetFirstChild() const;
  TqvOcNode* GetLastChild() const;
  TqvOcNode* GetNextSibling() const;
  TqvOcNode* GetPrevSibling() const;
  TqvOcNode* GetNext() const;
  TqvOcNode* GetPrev() const;
  TqvOcNode* GetNextVisible() const;
  TqvOcNode* GetPrevVisible() const;
  bool IsVisible() const;
  bool HasAsParent(const TqvOcNode* Node) const;
  void DeleteChildren();
  void MoveTo(TqvOcNode* Destination, TqvOcNodeAttachMode Mode);
  // Expands the ancestors without animation and scrolls the box into view.
  void MakeVisible();

  // Expanding.
  bool Expanded() const { return FExpanded; }
  void SetExpanded(bool Value);
  void Expand(bool Recurse);
  void Collapse(bool Recurse);

  // Selection.
  bool Selected() const;
  void SetSelected(bool Value);
  bool HasFocus() const;

  // Settings. Width and Height read the zoom-scaled size, the chart default
  // standing in for 0; StoredWidth and StoredHeight the field itself.
  uint32_t Data() const { return FRest->Data; }
  int Width() const;
  void SetWidth(uint16_t Value);
  int Height() const;
  void SetHeight(uint16_t Value);
  uint16_t StoredWidth() const { return FWidth; }
  uint16_t StoredHeight() const { return FHeight; }
  int LogicalWidth() const;
  int LogicalHeight() const;
  int CornerSize() const;
  TColor Color() const { return FRest->Color; }
  void SetColor(TColor Value);
  TColor EffectiveColor() const;
  TqvOcShape Shape() const { return FRest->Shape; }
  void SetShape(TqvOcShape Value);
  bool IsRect3D() const;
  TqvOcNodeAlign ChildAlign() const { return FChildAlign; }
  void SetChildAlign(TqvOcNodeAlign Value);
  int ImageIndex() const { return FRest->ImageIndex; }
  void SetImageIndex(int16_t Value);
  TqvOcImageAlign ImageAlign() const { return FRest->ImageAlign; }
  void SetImageAlign(TqvOcImageAlign Value);
  std::string Text() const { return GetText(); }
  void SetText(const std::string& Value);
  void FitToText(const std::string& AText);
  void GetNodeInfo(TqvOcNodeInfo& Info) const;

  // Size caches, unscaled inside and scaled on the way out; the At forms
  // take a zoom factor read once for many nodes.
  int ChildrenWidth();
  int ChildrenHeight();
  int CellWidth();
  int CellHeight();
  int ChildrenWidthAt(TqvZoomFactor Zoom) { return ChildrenWidthAt(*Owner(), Zoom); }
  int ChildrenHeightAt(TqvZoomFactor Zoom) { return ChildrenHeightAt(*Owner(), Zoom); }
  int CellWidthAt(TqvZoomFactor Zoom) { return CellWidthAt(*Owner(), Zoom); }
  int CellHeightAt(TqvZoomFactor Zoom) { return CellHeightAt(*Owner(), Zoom); }
  void ResetSizeCache(int Kind);

  // Virtual operations.
  virtual void SetData(uint32_t Value);
  virtual void SetFont(TFont* Font);
  virtual void ReadData(TStream* Stream);
  virtual void WriteData(TStream* Stream);
  virtual std::string GetText() const;
  virtual void DoSetText(const std::string& Value);

private:
  friend class TqvCustomOrgChart;

  bool InTree() const { return FRest->Parent != nullptr; }
  bool IsHiddenRoot() const;
  TqvOcChildList& ChildList();
  void Reindex(int From);
  void ApplyNodeInfo(const TqvOcNodeInfo& Info);
  int RaisedToMinimum(int Value, bool Horizontal) const;
  // Sizes at zoom 1, the chart default standing in for 0. The measuring
  // calls take the owning chart from their caller rather than from the
  // node's rest, so a pass over the nodes touches only the nodes.
  int UnscaledWidth(const TqvCustomOrgChart& Chart) const;
  int UnscaledHeight(const TqvCustomOrgChart& Chart) const;
  int UnscaledLogicalWidth(const TqvCustomOrgChart& Chart) const;
  int UnscaledLogicalHeight(const TqvCustomOrgChart& Chart) const;
  int ChildrenWidthAt(const TqvCustomOrgChart& Chart, TqvZoomFactor Zoom) {
    return Zoom(UnscaledChildrenWidth(Chart));
  }
  int ChildrenHeightAt(const TqvCustomOrgChart& Chart, TqvZoomFactor Zoom) {
    return Zoom(UnscaledChildrenHeight(Chart));
  }
  int CellWidthAt(const TqvCustomOrgChart& Chart, TqvZoomFactor Zoom) {
    return Zoom.On ? ZoomedCellWidth(Chart, Zoom) : UnscaledCellWidth(Chart);
  }
  int CellHeightAt(const TqvCustomOrgChart& Chart, TqvZoomFactor Zoom);
  // Both children sizes are found in one walk of the subtree, whichever
  // was asked for.
  int UnscaledChildrenWidth(const TqvCustomOrgChart& Chart) {
    if (!FExpanded) return 0;
    if (FChildrenWidth == 0) MeasureChildren(Chart);
    return FChildrenWidth;
  }
  int UnscaledChildrenHeight(const TqvCustomOrgChart& Chart) {
    if (!FExpanded) return 0;
    if (FChildrenHeight == 0) MeasureChildren(Chart);
    return FChildrenHeight;
  }
  // Not cached: the box's own cell is a sum of fields the node holds.
  int UnscaledCellWidth(const TqvCustomOrgChart& Chart) {
    return std::max(UnscaledOwnCellWidth(Chart), UnscaledChildrenWidth(Chart));
  }
  int UnscaledOwnCellWidth(const TqvCustomOrgChart& Chart) const;
  int UnscaledCellHeight(const TqvCustomOrgChart& Chart) { return CellHeightAt(Chart, TqvZoomFactor{}); }
  int ZoomedCellWidth(const TqvCustomOrgChart& Chart, TqvZoomFactor Zoom);
  void MeasureChildren(const TqvCustomOrgChart& Chart);
  // Asks for the fields the layout passes read from every child at once,
  // so the children's cache misses overlap instead of following one another.
  void PrefetchChildren() const {
    for (TqvOcNode* child : FItems) {
      __builtin_prefetch(&child->FItems);
      __builtin_prefetch(&child->FCurrentY);
    }
  }
  void ClearSizeCache(int Kind);
  void OwnSizeChanged(int Kind);
  void DeleteChildNodes();
  void ExpandOne();
  void CollapseOne();
  void FitMeasured(int Wa, int Ha, int Wm, int Hm);

  // Only what the layout passes read and write is here: the fewer bytes
  // a node takes, the less memory a pass over a large chart waits for. The
  // rest, the owner too, lives in the chart's store.
  TqvOcChildList FItems;
  int32_t FChildrenWidth = 0;
  int32_t FChildrenHeight = 0;
  uint16_t FWidth = 0;
  uint16_t FHeight = 0;
  bool FExpanded = false;
  bool FDraw = false;
  TqvOcNodeAlign FChildAlign = caCenter;
  bool FHasChildList = false;
  int32_t FCurrentX = 0;
  int32_t FCurrentY = 0;
  TqvOcNodeRest* FRest;
};

// The chart control.
class TqvCustomOrgChart : public TCustomControl {
  DECLARE_CLASS(TqvCustomOrgChart, TCustomControl)
public:
  explicit TqvCustomOrgChart(TComponent* AOwner);
  ~TqvCustomOrgChart() override;
  // Discards an open edit before the window system moves the focus away
  // from the going chart, which would accept it.
  void BeforeDestruction() override;

  // Nodes.
  TqvOcNode* Insert(TqvOcNode* Node, uint32_t Data);
  TqvOcNode* Add(TqvOcNode* Node, uint32_t Data);
  TqvOcNode* AddFirst(TqvOcNode* Node, uint32_t Data);
  TqvOcNode* AddChild(TqvOcNode* Node, uint32_t Data);
  TqvOcNode* AddChildFirst(TqvOcNode* Node, uint32_t Data);
  TqvOcNode* RootNodes(int Index) const;
  int RootNodeCount() const { return FRoot->Count(); }
  int Count() const { return FCount; }
  void Clear();
  void FullExpand();
  void FullCollapse();
  bool OwnsNode(const TqvOcNode* Node) const;
  bool HasButton(const TqvOcNode* Node);

  TqvOcNode* Selected() const { return FSelected; }
  void SetSelected(TqvOcNode* Node);

  void BeginUpdate();
  void EndUpdate();
  void Invalidate() override;
  bool InvalidateNode(TqvOcNode* Node);
  bool InvalidateSelected();

  // Geometry, in client coordinates unless said.
  int FullWidth();
  int FullHeight();
  bool IsZoomed();
  int ScaleValue(int Value);
  TqvZoomFactor CurrentZoom();
  int ScrollX();
  void SetScrollX(int Value);
  int ScrollY();
  void SetScrollY(int Value);
  void ScrollTo(int X, int Y);
  TPoint GetMinNodeSize() const;
  TRect GetCellRect(TqvOcNode* Node);
  void AlignBox(TqvOcNode* Node, TRect& Rect);
  TRect GetDisplayRect(TqvOcNode* Node);
  TRect GetTextRect(TqvOcNode* Node);
  void InsetContent(TqvOcNode* Node, TRect& Rect);
  TPoint GetImagePos(TqvOcNode* Node, TRect& Rect);
  int ChildrenOffset(TqvOcNode* Node);
  TRect RotateRect(const TRect& Rect) const;
  TPoint SwapIfRotated(TPoint Point) const;

  // Hit testing, cached for the last point asked.
  TqvOcNode* GetNodeAt(int X, int Y);
  TqvOcHitTest GetHitTestInfoAt(int X, int Y);

  // Drops a node dragged from this chart where the hit test places it, or
  // hands the drop to OnDragDrop.
  void DragDrop(TObject* Source, int X, int Y) override;

  // Closes the in-place editor, writing its text to the selected node when
  // Accept is set and the text was changed.
  void HideEditor(bool Accept);

  // Properties.
  int LineWidth();
  void SetLineWidth(uint16_t Value);
  int IndentX();
  void SetIndentX(uint16_t Value);
  int IndentY();
  void SetIndentY(uint16_t Value);
  uint16_t DefaultNodeWidth() const { return FDefaultNodeWidth; }
  void SetDefaultNodeWidth(uint16_t Value);
  uint16_t DefaultNodeHeight() const { return FDefaultNodeHeight; }
  void SetDefaultNodeHeight(uint16_t Value);
  // The stored values: unscaled and unswapped.
  uint16_t StoredLineWidth() const { return FLineWidth; }
  uint16_t StoredIndentX() const { return FIndentX; }
  uint16_t StoredIndentY() const { return FIndentY; }
  TqvOcOptions Options() const { return FOptions; }
  void SetOptions(TqvOcOptions Value);
  TqvOcEditMode EditMode() const { return FEditMode; }
  void SetEditMode(TqvOcEditMode Value);
  TCustomImageList* Images() const { return FImages; }
  void SetImages(TCustomImageList* Value);
  TqvOcImageAlign DefaultImageAlign() const { return FDefaultImageAlign; }
  void SetDefaultImageAlign(TqvOcImageAlign Value) { FDefaultImageAlign = Value; }
  TBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  bool Rotated() const { return FRotated; }
  void SetRotated(bool Value);
  bool Zoom() const { return FZoomSuspend == 0; }
  void SetZoom(bool Value);

  // Events.
  TqvOcEvent OnCreateNode;
  TqvOcEvent OnChange;
  TqvOcAllowEvent OnChanging;
  TqvOcEvent OnCollapsed;
  TqvOcAllowEvent OnCollapsing;
  TqvOcEvent OnDeletion;
  TqvOcEvent OnExpanded;
  TqvOcAllowEvent OnExpansion;
  TqvOcAllowEvent OnEditing;
  TqvOcGetTextEvent OnEdited;
  TqvOcFontEvent OnSetFont;
  TqvOcDrawEvent OnDrawNode;
  TqvOcGetTextEvent OnGetText;
  TqvOcSetTextEvent OnSetText;

  // Virtual operations.
  virtual TqvOcNode* InsertNode(TqvOcNode* Parent, uint32_t Data, int Index);
  virtual void MoveNode(TqvOcNode* Parent, TqvOcNode* Node, int Index);
  virtual TqvOcNode* CreateNode();
  virtual TqvOcInplaceEdit* CreateInplaceEdit();
  virtual void NodeChanged(TqvOcNode* Node);
  virtual void Change(TqvOcNode* Node);
  virtual void CanChange(TqvOcNode* Node, bool& Allow);
  virtual void Delete(TqvOcNode* Node);
  // Opens the in-place editor on the selected node.
  virtual void ShowEditor();
  // Draws a node's content: OnDrawNode when assigned, else image and text.
  virtual void DrawNode(TqvOcNode* Node, TCanvas* ACanvas, const TRect& Rect);
  void DefaultDrawNode(TqvOcNode* Node, TCanvas* ACanvas, const TRect& Rect);
  // Stretches a masked bitmap over the canvas's brush into Dest.
  void DrawImage(TCanvas* ACanvas, const TRect& Dest, TBitmap* Bitmap);

  // Text drawing and measuring shared by the node's sizing, the painter and
  // the editor: DrawText with the EditMode flags; DT_CALCRECT measures.
  void DrawNodeText(HDC DC, const std::string& Text, unsigned ExtraFlags, TRect& Rect);

  // At design time a loaded chart shows every node.
  void Loaded() override;
  // Adds the scroll-bar messages to the inherited handlers.
  void Dispatch(TMessage& Message) override;

protected:
  void DefineProperties(TFiler* Filer) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateParams(TCreateParams& Params) override;
  void CreateHandle() override;
  void CMCtl3DChanged(TMessage& Message) override;

  void Paint() override;
  void WMEraseBkgnd(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  virtual void WMHScroll(TMessage& Message);
  virtual void WMVScroll(TMessage& Message);
  void WMSetFocus(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;

  // Mouse and keyboard.
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void DblClick() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  // Finds what lies under a client point and caches it.
  void HitTest(int X, int Y);

  // Dragging nodes.
  void DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) override;
  void DragCanceled() override;
  // Draws the dotted outline and elbow line of a drop; drawing it again erases it.
  virtual void DrawDragFeedback(TObject* Source);

  // Sizes the open editor to its text, around its centre.
  void FitEditor();

  // Hooks of the layout, painting and editing units.
  virtual bool StartAnimation(TqvOcNode* Node);
  void LayoutChanged();
  void ApplyLayout();
  void UpdateScrollBars();
  void CalcZoom();
  void ResetAllSizeCaches(int Kind);
  // The layout pass: places every node and marks those whose cells meet
  // Clip (logical coordinates) for drawing; Restart records the positions as
  // the start of an animation.
  void CalcPositions(bool Restart, const TRect& Clip);

private:
  friend class TqvOcNode;
  friend class TqvOcInplaceEdit;
  friend class TqvZoomSuspend;

  TqvOcNode* ParentOrRoot(TqvOcNode* Node) const { return Node ? Node : FRoot; }
  int UnscaledIndentX() const { return FRotated ? FIndentY : FIndentX; }
  int UnscaledIndentY() const { return FRotated ? FIndentX : FIndentY; }
  void AttachNode(TqvOcNode* Parent, TqvOcNode* Node, int Index);
  void DetachNode(TqvOcNode* Node);
  void ChildLeft(TqvOcNode* Parent);
  void MoveSelectionOutOf(TqvOcNode* Node);
  void ClearHitTest();
  void ClearHitTestOf(TqvOcNode* Node, bool OnlyOnRect);
  bool WhollyInvalid() const { return FUpdateCount > 0 && FInvalidated; }
  bool EditorOpen() const;
  void PlaceEditor(TqvOcNode* Node);
  void LoadEditor(TqvOcNode* Node);
  TSize EditorTextSize();
  void WriteEditedText();
  void ImagesChanged(TObject* Sender);
  void RaiseSizesToImages();
  void ResetWidthCaches();
  void ResetHeightCaches();
  void InvalidateCellForAlign(TqvOcNode* Node);
  TRect ContentAreaForText(TqvOcNode* Node);
  TRect MeasureText(TqvOcNode* Node, const std::string& Text, const TRect& Rect);
  TRect LogicalCellRect(TqvOcNode* Node);
  void PlaceSubtree(const TqvLayoutPass& Pass, TqvOcNode* Node, int X, int Y, int CellWidth, bool Visible);
  void PlaceHiddenNode(const TqvLayoutPass& Pass, TqvOcNode* Node);
  TScrollingContent ScrollingContent();
  void MakeNodeVisible(TqvOcNode* Node);
  void PaintFrame(TqvPaintPass& Pass, TCanvas* Target, int Step);
  void PlayAnimation(TqvPaintPass& Pass);
  TPoint DrawNodeTree(TqvPaintPass& Pass, TqvOcNode* Node);
  void DrawChildren(TqvPaintPass& Pass, TqvOcNode* Node, const TRect& R, TPoint& Join);
  void DrawNodeBox(TqvPaintPass& Pass, TqvOcNode* Node, TRect R, TPoint Join);
  void DrawShape(TCanvas* ACanvas, TqvOcNode* Node, const TRect& Box);
  void DrawButton(TCanvas* ACanvas, const TRect& Square, bool Expanded);
  // Copy mode, solid, black, of the given width.
  void ResetPen(TCanvas* ACanvas, int Width);
  void DrawLine(const TqvPaintPass& Pass, TPoint From, TPoint To);
  bool HitTestNode(TqvOcNode* Node, int X0, int Y0, TPoint P);
  bool HitTestBox(TqvOcNode* Node, int X0, int Y0, int Bottom, TPoint P);
  bool PointInShape(TqvOcNode* Node, const TRect& Box, TPoint P);
  bool OnButton(TqvOcNode* Node, int BoxLeft, int Bottom, TPoint P);
  TRect ButtonRect(TqvOcNode* Node, int BoxLeft, int Bottom);
  void SelectIfAllowed(TqvOcNode* Node);
  void SelectByClick(TqvOcNode* Node, bool Editing);
  void ToggleByButton(TqvOcNode* Node);
  bool ScrollKey(WORD Key, bool Ctrl);
  bool EditKey(WORD Key, bool Ctrl);
  TqvOcNode* NavigationTarget(WORD Key);
  TqvOcNode* FindSelectable(TqvOcNode* (TqvOcNode::*Step)() const);
  TqvOcNode* InsertByKey(bool AsChild);
  void SelectAndShow(TqvOcNode* Node);
  void UpdateDragFeedback(TqvOcNode* Node, TqvOcNode* Dragged, int X, int Y);
  bool CheckAutoScroll(int X, int Y, TDragState State);
  void StartAutoScroll();
  void StopAutoScroll();
  void AutoScrollTick();

  // Declared before the root, which takes its rest from here.
  TqvOcNodeRestStore FNodeRests;
  TqvOcNode* FRoot;
  int32_t FCount = 0;
  int32_t FUpdateCount = 0;
  int32_t FScrollX = 0;
  int32_t FScrollY = 0;
  uint16_t FDefaultNodeWidth = 64;
  uint16_t FDefaultNodeHeight = 40;
  uint16_t FIndentX = 16;
  uint16_t FIndentY = 16;
  TqvOcNode* FSelected = nullptr;
  TqvOcNode* FHitNode = nullptr;
  TPoint FHitPoint;
  int32_t FZoomSuspend = 1;
  int32_t FZoomNum = 1;
  int32_t FZoomDen = 1;
  TqvOcInplaceEdit* FEditor = nullptr;
  bool FWritingEdit = false;
  TqvOcEditMode FEditMode{emWrap};
  TqvOcHitTest FHitFlags;
  uint16_t FLineWidth = 1;
  TCustomImageList* FImages = nullptr;
  TqvOcImageAlign FDefaultImageAlign = iaNone;
  bool FLayoutDirty = true;
  bool FInvalidated = false;
  TqvOcOptions FOptions{ocSelect, ocFocus, ocButtons, ocDblClick, ocEdit, ocCanDrag, ocShowDrag};
  TBorderStyle FBorderStyle = bsSingle;
  bool FRotated = false;
  TOwned<TChangeLink> FImageChangeLink;
  TqvOcNode* FNodeBeingFreed = nullptr;
  TqvOcNode* FAnimating = nullptr;
  TOwned<TBitmap> FAnimationBitmap;
  bool FNoAnimation = false;
  bool FMouseDown = false;
  TqvOcNode* FFeedbackParent = nullptr;
  TPoint FFeedbackAnchor;
  TPoint FFeedbackPoint;
  int32_t FStepX = 0;
  int32_t FStepY = 0;
  bool FStuck = false;
  uintptr_t FTimerId = 0;
};

inline int TqvOcNode::UnscaledWidth(const TqvCustomOrgChart& Chart) const {
  return FWidth ? FWidth : Chart.FDefaultNodeWidth;
}
inline int TqvOcNode::UnscaledHeight(const TqvCustomOrgChart& Chart) const {
  return FHeight ? FHeight : Chart.FDefaultNodeHeight;
}
inline int TqvOcNode::UnscaledLogicalWidth(const TqvCustomOrgChart& Chart) const {
  return Chart.FRotated ? UnscaledHeight(Chart) : UnscaledWidth(Chart);
}
inline int TqvOcNode::UnscaledLogicalHeight(const TqvCustomOrgChart& Chart) const {
  return Chart.FRotated ? UnscaledWidth(Chart) : UnscaledHeight(Chart);
}
inline int TqvOcNode::UnscaledOwnCellWidth(const TqvCustomOrgChart& Chart) const {
  return UnscaledLogicalWidth(Chart) + Chart.FLineWidth + Chart.UnscaledIndentX();
}

// Turns the chart's zoom off for its lifetime, so sizes read unscaled.
class TqvZoomSuspend {
public:
  explicit TqvZoomSuspend(TqvCustomOrgChart* Chart) : FChart(Chart) { ++FChart->FZoomSuspend; }
  ~TqvZoomSuspend() { --FChart->FZoomSuspend; }
  TqvZoomSuspend(const TqvZoomSuspend&) = delete;
  TqvZoomSuspend& operator=(const TqvZoomSuspend&) = delete;

private:
  TqvCustomOrgChart* FChart;
};
