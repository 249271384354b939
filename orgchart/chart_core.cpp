// The chart control's core: nodes in and out, selection, expanding
// everything, update batching, properties and window settings.
// Unit qvorgchr.
#include "orgchart/chart.h"
#include "orgchart/text_editor.h"
#include "platform/core/update_guard.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_list.h"
#include "platform/win/message_send.h"
#include "platform/win/paint.h"
#include "platform/win/styles.h"

// --- life --------------------------------------------------------------------

TqvCustomOrgChart::TqvCustomOrgChart(TComponent* AOwner)
    : TCustomControl(AOwner), FRoot(new TqvOcNode(this)) {
  // The hidden root stays expanded, because a collapsed node reports zero children width and
  // height, which would leave the top-level nodes out of the layout.
  FRoot->FExpanded = true;
  FImageChangeLink.reset(new TChangeLink());
  // Changes in an assigned image list reach ImagesChanged through this link.
  FImageChangeLink->OnChange = TNotifyEvent(this, &TqvCustomOrgChart::ImagesChanged);
  // A new chart keeps its position and takes a 320 by 200 size.
  SetBounds(Left(), Top(), 320, 200);
  SetParentColor(false);
  SetColor(clWindow);
  SetParentFont(false);
  SetTabStop(true);
}

TqvCustomOrgChart::~TqvCustomOrgChart() {
  // The edit is dropped unaccepted before the nodes and the editor are freed, so no text is
  // written into a going tree.
  HideEditor(false);
  StopAutoScroll();
  FreeAndNil(FEditor);
  FAnimationBitmap.reset();
  // Clearing the selection fires Change with a null node.
  SetSelected(nullptr);
  // The chart unhooks from the image list, so the list neither calls a freed change link nor
  // notifies a freed chart.
  if (FImages) {
    FImages->UnRegisterChanges(FImageChangeLink.get());
    FImages->RemoveFreeNotification(this);
    FImages = nullptr;
  }
  FImageChangeLink.reset();
  FRoot->SetHasChildren(false);
  // The root is marked deleting only after its children are released, the same order Delete
  // follows for any node.
  FRoot->FRest->Deleting = true;
  delete FRoot;
}

void TqvCustomOrgChart::BeforeDestruction() {
  // Destroying sets csDestroying, which SetImages checks, before the open edit is discarded.
  Destroying();
  HideEditor(false);
  inherited::BeforeDestruction();
}

// --- nodes ---------------------------------------------------------------------

TqvOcNode* TqvCustomOrgChart::Insert(TqvOcNode* Node, uint32_t Data) {
  // The new node takes Node's own index under the same parent, pushing Node one place right; a
  // null Node creates nothing and yields null.
  return Node ? InsertNode(Node->Parent(), Data, Node->Index()) : nullptr;
}

TqvOcNode* TqvCustomOrgChart::Add(TqvOcNode* Node, uint32_t Data) {
  // Index -1 appends at the end of Node's parent's list; with a null Node the new node becomes the
  // last top-level node.
  return Node ? InsertNode(Node->Parent(), Data, -1) : AddChild(nullptr, Data);
}

TqvOcNode* TqvCustomOrgChart::AddFirst(TqvOcNode* Node, uint32_t Data) {
  return Node ? InsertNode(Node->Parent(), Data, 0) : AddChildFirst(nullptr, Data);
}

// A null Node stands for the hidden root, which ParentOrRoot substitutes in AttachNode.
TqvOcNode* TqvCustomOrgChart::AddChild(TqvOcNode* Node, uint32_t Data) { return InsertNode(Node, Data, -1); }

TqvOcNode* TqvCustomOrgChart::AddChildFirst(TqvOcNode* Node, uint32_t Data) {
  return InsertNode(Node, Data, 0);
}

// Top-level nodes are the hidden root's children; an out-of-range Index raises through Items.
TqvOcNode* TqvCustomOrgChart::RootNodes(int Index) const { return FRoot->Items(Index); }

bool TqvCustomOrgChart::OwnsNode(const TqvOcNode* Node) const {
  // Null and the root count as owned, since both stand for the top level.
  if (!Node || Node == FRoot) return true;
  // The walk climbs parents until it meets the root; a node of another chart, or one whose chain
  // ends in null, fails. A node three levels deep takes three steps.
  for (const TqvOcNode* parent = Node->FRest->Parent; parent; parent = parent->FRest->Parent)
    if (parent == FRoot) return true;
  return false;
}

TqvOcNode* TqvCustomOrgChart::CreateNode() {
  // TOwned frees the node if OnCreateNode raises; it is released only once the handler returns.
  TOwned<TqvOcNode> node(new TqvOcNode(this));
  node->FRest->ImageAlign = FDefaultImageAlign;
  if (OnCreateNode) OnCreateNode(this, node.get());
  return node.release();
}

TqvOcNode* TqvCustomOrgChart::InsertNode(TqvOcNode* Parent, uint32_t Data, int Index) {
  // A parent from another chart is refused before any node is created.
  if (!OwnsNode(Parent)) return nullptr;
  TqvOcNode* node = CreateNode();
  if (!node) return nullptr;
  node->FRest->Data = Data;
  AttachNode(Parent, node, Index);
  // Only the first node added to an empty chart gets selected: FCount goes from 0 to 1 and
  // SetSelected runs.
  if (FCount++ == 0) SetSelected(node);
  return node;
}

void TqvCustomOrgChart::AttachNode(TqvOcNode* Parent, TqvOcNode* Node, int Index) {
  TqvOcNode* parent = ParentOrRoot(Parent);
  TqvOcChildList& list = parent->ChildList();
  // A negative or too-large index appends: with 3 children, Index 7 becomes 3.
  if (Index < 0 || Index > int(list.size())) Index = int(list.size());
  Node->FRest->Parent = parent;
  list.Insert(size_t(Index), Node);
  // Siblings from Index on are renumbered, as each one moved right by one.
  parent->Reindex(Index);
  parent->ResetSizeCache(scBoth);
}

void TqvCustomOrgChart::DetachNode(TqvOcNode* Node) {
  TqvOcNode* parent = Node->FRest->Parent;
  size_t index = size_t(Node->FRest->Index);
  // The node is erased from its parent's list and the remaining siblings renumbered; its own
  // Parent field is left as it was.
  parent->FItems.Erase(index, index + 1);
  parent->Reindex(Node->FRest->Index);
}

void TqvCustomOrgChart::MoveNode(TqvOcNode* Parent, TqvOcNode* Node, int Index) {
  // A move into another chart or into the node's own subtree would break the tree.
  if (!Node || Node == FRoot || !OwnsNode(Node) || !OwnsNode(Parent)) return;
  // A move under the node itself or under one of its descendants is refused.
  if (Parent && (Parent == Node || Parent->HasAsParent(Node))) return;
  TqvOcNode* oldParent = Node->FRest->Parent;
  DetachNode(Node);
  // ChildLeft runs only when the parent changes, so a reorder among siblings never collapses the
  // parent.
  if (ParentOrRoot(Parent) != oldParent) ChildLeft(oldParent);
  AttachNode(Parent, Node, Index);
}

// A parent that lost a child: its sizes change, and one left without
// children (the hidden root aside) is collapsed.
void TqvCustomOrgChart::ChildLeft(TqvOcNode* Parent) {
  Parent->ResetSizeCache(scBoth);
  if (Parent != FRoot && Parent->Count() == 0) Parent->FExpanded = false;
}

void TqvCustomOrgChart::Delete(TqvOcNode* Node) {
  if (!Node || Node == FRoot || !OwnsNode(Node)) return;
  // The selection leaves the node or its subtree first, so FSelected never points at a freed node.
  if (FSelected && (FSelected == Node || FSelected->HasAsParent(Node))) MoveSelectionOutOf(Node);
  if (OnDeletion) OnDeletion(this, Node);
  Node->SetHasChildren(false);
  Node->FRest->Deleting = true;
  // SetData is virtual, so a subclass sees the node's data cleared while the node is still linked.
  Node->SetData(0);
  TqvOcNode* parent = Node->FRest->Parent;
  // While the parent itself is being deleted, its children are not detached one at a time.
  if (!parent->FRest->Deleting) {
    DetachNode(Node);
    ChildLeft(parent);
  }
  // A cached hit on this node is dropped, so GetNodeAt cannot return it.
  ClearHitTestOf(Node, false);
  if (FAnimating == Node) FAnimating = nullptr;
  --FCount;
  // A node whose freeing started this deletion is not freed a second time.
  if (Node != FNodeBeingFreed) Node->Free();
}

void TqvCustomOrgChart::MoveSelectionOutOf(TqvOcNode* Node) {
  // The next sibling is tried first, then the previous one, then the parent; Parent is null for a
  // top-level node, which clears the selection.
  TqvOcNode* target = Node->GetNextSibling();
  if (!target) target = Node->GetPrevSibling();
  if (!target) target = Node->Parent();
  SetSelected(target);
}

void TqvCustomOrgChart::Clear() {
  SetSelected(nullptr);
  FRoot->DeleteChildren();
}

void TqvCustomOrgChart::FullExpand() { FRoot->Expand(true); }

void TqvCustomOrgChart::FullCollapse() { FRoot->Collapse(true); }

bool TqvCustomOrgChart::HasButton(const TqvOcNode* Node) {
  // Only a node with children and ocButtons on shows a button, and an expanded node shows none
  // while zoomed.
  return FOptions.Contains(ocButtons) && Node->Count() > 0 && !(IsZoomed() && Node->Expanded());
}

void TqvCustomOrgChart::NodeChanged(TqvOcNode* Node) {}

// --- selection ---------------------------------------------------------------

void TqvCustomOrgChart::SetSelected(TqvOcNode* Node) {
  // A repeated or foreign node is ignored; null passes, as it counts as owned.
  if (Node == FSelected || !OwnsNode(Node)) return;
  bool editing = EditorOpen();
  // Any open edit is written to the old node before the selection moves.
  HideEditor(true);
  // When the old box was invalidated, FSelected is cleared first, and Update paints it unselected
  // before the new box is marked.
  if (InvalidateSelected()) {
    FSelected = nullptr;
    if (Node && Node->IsVisible()) Update();
  }
  FSelected = Node;
  InvalidateSelected();
  // An editor that was open reopens on the new node.
  if (editing)
    ShowEditor();
  else
    HideEditor(true);
  Change(Node);
}

void TqvCustomOrgChart::Change(TqvOcNode* Node) {
  if (OnChange) OnChange(this, Node);
}

void TqvCustomOrgChart::CanChange(TqvOcNode* Node, bool& Allow) {
  // Allow starts true, so without a handler every change is allowed.
  Allow = true;
  if (OnChanging) OnChanging(this, Node, Allow);
}

// --- update batching and invalidation ----------------------------------------

void TqvCustomOrgChart::BeginUpdate() {
  // Only the outermost call turns window redraw off; nested calls just count.
  if (FUpdateCount == 0 && HandleAllocated()) SendMessage(Handle(), WM_SETREDRAW, 0, 0);
  ++FUpdateCount;
}

void TqvCustomOrgChart::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored.
  if (FUpdateCount == 0) return;
  if (--FUpdateCount > 0 || !HandleAllocated()) return;
  SendMessage(Handle(), WM_SETREDRAW, 1, 0);
  FInvalidated = false;
  // The closing repaint covers the whole control, whatever was invalidated during the batch.
  Invalidate();
}

void TqvCustomOrgChart::Invalidate() {
  // Within a batch, only the first invalidation reaches the window; later ones just keep the flag
  // set.
  if (!WhollyInvalid()) inherited::Invalidate();
  FInvalidated = true;
}

bool TqvCustomOrgChart::InvalidateSelected() { return FSelected && InvalidateNode(FSelected); }

void TqvCustomOrgChart::LayoutChanged() {
  // Further calls do nothing until ApplyLayout clears the flag.
  if (FLayoutDirty) return;
  HideEditor(true);
  Invalidate();
  FLayoutDirty = true;
  ClearHitTest();
}

void TqvCustomOrgChart::ApplyLayout() {
  if (!FLayoutDirty) return;
  FLayoutDirty = false;
  // A zoomed chart recomputes its factor; otherwise only the scroll bars follow the new extent.
  if (Zoom())
    CalcZoom();
  else
    UpdateScrollBars();
}

void TqvCustomOrgChart::ClearHitTest() {
  FHitFlags = {};
  FHitNode = nullptr;
}

void TqvCustomOrgChart::ClearHitTestOf(TqvOcNode* Node, bool OnlyOnRect) {
  // With OnlyOnRect, the cache is cleared only when the cached hit lay on the node's box.
  if (FHitNode == Node && (!OnlyOnRect || FHitFlags.Contains(htOnRect))) ClearHitTest();
}

void TqvCustomOrgChart::ResetAllSizeCaches(int Kind) {
  // GetNext walks the whole tree in order from the root, so the root's cache is cleared as well.
  for (TqvOcNode* node = FRoot; node; node = node->GetNext()) node->ClearSizeCache(Kind);
  LayoutChanged();
}

// When rotated, the logical width comes from the stored height, so the height caches are the ones
// reset.
void TqvCustomOrgChart::ResetWidthCaches() { ResetAllSizeCaches(FRotated ? scHeight : scWidth); }

void TqvCustomOrgChart::ResetHeightCaches() { ResetAllSizeCaches(FRotated ? scWidth : scHeight); }

// --- properties ----------------------------------------------------------------

void TqvCustomOrgChart::SetLineWidth(uint16_t Value) {
  // A zero width is raised to 1.
  if (Value == 0) Value = 1;
  if (Value == FLineWidth) return;
  FLineWidth = Value;
  ResetAllSizeCaches(scBoth);
}

void TqvCustomOrgChart::SetDefaultNodeWidth(uint16_t Value) {
  // The value is raised to the minimum node size before the comparison, so setting a too-small
  // value twice changes nothing the second time.
  Value = uint16_t(std::max<int>(Value, GetMinNodeSize().X));
  if (Value == FDefaultNodeWidth) return;
  FDefaultNodeWidth = Value;
  ResetWidthCaches();
}

void TqvCustomOrgChart::SetDefaultNodeHeight(uint16_t Value) {
  Value = uint16_t(std::max<int>(Value, GetMinNodeSize().Y));
  if (Value == FDefaultNodeHeight) return;
  FDefaultNodeHeight = Value;
  ResetHeightCaches();
}

void TqvCustomOrgChart::SetIndentX(uint16_t Value) {
  if (Value == FIndentX) return;
  FIndentX = Value;
  ResetWidthCaches();
}

void TqvCustomOrgChart::SetIndentY(uint16_t Value) {
  if (Value == FIndentY) return;
  FIndentY = Value;
  ResetHeightCaches();
}

void TqvCustomOrgChart::SetOptions(TqvOcOptions Value) {
  if (Value == FOptions) return;
  // changed holds the options that were turned on or off.
  TqvOcOptions changed = (Value - FOptions) + (FOptions - Value);
  FOptions = Value;
  if (changed.Contains(ocRect3D)) ResetAllSizeCaches(scBoth);
  if (changed.Contains(ocButtons)) Invalidate();
  if (changed.Contains(ocSelect)) InvalidateSelected();
  // The focus option changes the selected box's look only while the chart has focus.
  if (changed.Contains(ocFocus) && Focused()) InvalidateSelected();
}

void TqvCustomOrgChart::SetEditMode(TqvOcEditMode Value) {
  if (Value == FEditMode) return;
  FEditMode = Value;
  // The editor window is recreated so it takes the new EditMode flags.
  if (FEditor) FEditor->RecreateWnd();
  if (FCount > 0) Invalidate();
}

void TqvCustomOrgChart::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  // The border is a window style set in CreateParams, so only a new window shows it.
  RecreateWnd();
}

void TqvCustomOrgChart::SetRotated(bool Value) {
  if (Value == FRotated) return;
  FRotated = Value;
  ResetAllSizeCaches(scBoth);
  // Rotation swaps the axes, so the old scroll position no longer matches and the view returns to
  // the origin.
  ScrollTo(0, 0);
}

void TqvCustomOrgChart::SetZoom(bool Value) {
  if (Value == Zoom()) return;
  // Zoom is on exactly when the suspend count is zero.
  FZoomSuspend = Value ? 0 : 1;
  LayoutChanged();
  if (Value) UpdateScrollBars();
}

// --- images --------------------------------------------------------------------

void TqvCustomOrgChart::SetImages(TCustomImageList* Value) {
  // Changes during destruction are ignored; the destructor unhooks the list itself.
  if (Value == FImages || ComponentState().Contains(csDestroying)) return;
  TUpdateGuard<TqvCustomOrgChart> update(this);
  if (FImages) {
    FImages->UnRegisterChanges(FImageChangeLink.get());
    FImages->RemoveFreeNotification(this);
  }
  FImages = Value;
  if (!FImages) return;
  FImages->RegisterChanges(FImageChangeLink.get());
  FImages->FreeNotification(this);
  // The first image list assigned while no alignment is set chooses iaLT.
  if (FDefaultImageAlign == iaNone) FDefaultImageAlign = iaLT;
  RaiseSizesToImages();
}

void TqvCustomOrgChart::RaiseSizesToImages() {
  TPoint minimum = GetMinNodeSize();
  // Setting the defaults again raises them to the new minimum through the setters' clamps.
  SetDefaultNodeWidth(FDefaultNodeWidth);
  SetDefaultNodeHeight(FDefaultNodeHeight);
  for (TqvOcNode* node = FRoot->GetFirstChild(); node; node = node->GetNext()) {
    // A zero size follows the default and is left as it is; only explicit sizes below the minimum
    // are raised.
    if (node->FWidth != 0 && node->FWidth < minimum.X) node->SetWidth(uint16_t(minimum.X));
    if (node->FHeight != 0 && node->FHeight < minimum.Y) node->SetHeight(uint16_t(minimum.Y));
  }
}

void TqvCustomOrgChart::ImagesChanged(TObject* Sender) {
  if (!HandleAllocated()) return;
  // An empty update pair repaints the whole control through EndUpdate's Invalidate.
  BeginUpdate();
  EndUpdate();
}

void TqvCustomOrgChart::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == FImages) {
    // The list is going and has let go of the change link itself.
    TUpdateGuard<TqvCustomOrgChart> update(this);
    FImages = nullptr;
  }
}

// --- streaming and window ------------------------------------------------------

void TqvCustomOrgChart::DefineProperties(TFiler* Filer) {
  // Zoom is suspended while properties are streamed, so sizes read unscaled.
  TqvZoomSuspend suspend(this);
  inherited::DefineProperties(Filer);
}

void TqvCustomOrgChart::Loaded() {
  inherited::Loaded();
  // In the designer every node of a loaded chart is expanded.
  if (ComponentState().Contains(csDesigning)) FullExpand();
}

void TqvCustomOrgChart::CreateParams(TCreateParams& Params) {
  inherited::CreateParams(Params);
  // Without these class styles a resize does not repaint the whole window.
  Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
  Params.Style |= WS_HSCROLL | WS_VSCROLL | WS_TABSTOP;
  if (FBorderStyle != bsSingle) return;
  // With Ctl3D the single border is a sunken client edge; otherwise it is a flat line.
  if (Ctl3D())
    Params.ExStyle |= WS_EX_CLIENTEDGE;
  else
    Params.Style |= WS_BORDER;
}

void TqvCustomOrgChart::CreateHandle() {
  inherited::CreateHandle();
  // A zoomed chart gets its scroll bars from CalcZoom in ApplyLayout instead.
  if (!Zoom()) UpdateScrollBars();
}

void TqvCustomOrgChart::CMCtl3DChanged(TMessage& Message) {
  inherited::CMCtl3DChanged(Message);
  // The single border's style depends on Ctl3D, so the window is rebuilt.
  if (FBorderStyle == bsSingle) RecreateWnd();
}
