// The chart node: tree navigation, settings with their side effects,
// expanding and collapsing, moving, automatic sizing and the stream record.
// Unit qvorgchr.
#include <algorithm>

#include "orgchart/chart.h"
#include "orgchart/chart_helpers.h"
#include "platform/core/list.h"
#include "platform/core/scoped_value.h"
#include "platform/core/streams.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/text.h"

IMPLEMENT_ABSTRACT(TqvOcNode, TObject, nullptr);

// A larger node makes every layout pass over a large chart slower: one
// cache line, its object header and weak-reference anchor included.
static_assert(sizeof(TqvOcNode) <= 64);

namespace {

// The node after Node's subtree: its next sibling, else the next sibling of
// the nearest ancestor that has one.
TqvOcNode* NextOutside(const TqvOcNode* Node) {
  // The walk starts at Node itself, so its own next sibling comes first. Parent() is null for a
  // top-level node, so the climb ends there. A top-level node's siblings are still found, because
  // GetNextSibling reads the raw parent, which is the hidden root. Null means Node lies in the
  // chart's last subtree.
  for (const TqvOcNode* n = Node; n; n = n->Parent())
    if (TqvOcNode* sibling = n->GetNextSibling()) return sibling;
  return nullptr;
}

}  // namespace

// Negatives become 0 and anything past 16 bits becomes 0xFFFF: -5 gives 0, 70000 gives 65535.
uint16_t QvOcClampToWord(int64_t Value) { return uint16_t(std::clamp<int64_t>(Value, 0, 0xFFFF)); }

// --- the stream record ------------------------------------------------------

void TqvOcNodeInfo::Encode(uint8_t (&Bytes)[Size]) const {
  // Writes Count bytes of Value from At, lowest byte first: put(0, 0x0123, 2) stores 0x23, then
  // 0x01.
  auto put = [&Bytes](int At, uint32_t Value, int Count) {
    for (int i = 0; i < Count; ++i) Bytes[At + i] = uint8_t(Value >> (8 * i));
  };
  // The record: width at 0-1, height at 2-3, color at 4-7, child align at 8, shape at 9, image
  // index at 10-11, image align at 12. Decode reads the same offsets.
  put(0, Width, 2);
  put(2, Height, 2);
  put(4, uint32_t(Color), 4);
  put(8, ChildAlign, 1);
  put(9, Shape, 1);
  // A negative index goes out as its 16-bit pattern: -1 is stored as FF FF, and Decode turns that
  // back into -1.
  put(10, uint16_t(ImageIndex), 2);
  put(12, ImageAlign, 1);
}

void TqvOcNodeInfo::Decode(const uint8_t (&Bytes)[Size]) {
  // The inverse of put: it puts together Count bytes from At, lowest byte first.
  auto get = [&Bytes](int At, int Count) {
    uint32_t value = 0;
    for (int i = 0; i < Count; ++i) value |= uint32_t(Bytes[At + i]) << (8 * i);
    return value;
  };
  Width = uint16_t(get(0, 2));
  Height = uint16_t(get(2, 2));
  // All four bytes are read back as a signed value, so a negative color survives the round trip.
  Color = int32_t(get(4, 4));
  ChildAlign = uint8_t(get(8, 1));
  Shape = uint8_t(get(9, 1));
  // Going through uint16_t first makes FF FF read back as -1 rather than 65535.
  ImageIndex = int16_t(uint16_t(get(10, 2)));
  ImageAlign = uint8_t(get(12, 1));
}

// --- life --------------------------------------------------------------------

TqvOcNode::TqvOcNode(TqvCustomOrgChart* AOwner) : FRest(AOwner->FNodeRests.Take()) { FRest->Owner = AOwner; }

// The rest record came from the owner's pool in the constructor and goes back to the same pool
// here, so the node must not outlive its owner.
TqvOcNode::~TqvOcNode() { Owner()->FNodeRests.Give(FRest); }

// A node freed directly removes itself through the chart's Delete. It skips this while its own
// Deleting flag is set, and the hidden root never does it. FNodeBeingFreed holds this node for as
// long as the Delete call runs.
void TqvOcNode::BeforeDestruction() {
  if (FRest->Deleting || IsHiddenRoot()) return;
  TScopedValue<TqvOcNode*> freeing(Owner()->FNodeBeingFreed, this);
  Owner()->Delete(this);
}

// --- tree --------------------------------------------------------------------

bool TqvOcNode::IsHiddenRoot() const { return this == Owner()->FRoot; }

// Marks that the node has a child list even while it is empty. Only SetHasChildren(false) clears
// the mark.
TqvOcChildList& TqvOcNode::ChildList() {
  FHasChildList = true;
  return FItems;
}

// Each child's Index must equal its position in FItems, because sibling lookup and MoveTo index
// the list with it. From is the first position that changed.
void TqvOcNode::Reindex(int From) {
  for (int i = From; i < Count(); ++i) FItems[size_t(i)]->FRest->Index = i;
}

void TqvOcNode::SetHasChildren(bool Value) {
  if (Value) {
    ChildList();
    return;
  }
  // The children go before the list storage is released.
  DeleteChildren();
  FItems.Release();
  FHasChildList = false;
}

// Null both for the hidden root and for a top-level node, whose raw parent is the hidden root.
// Code that must reach the hidden root reads FRest->Parent instead.
TqvOcNode* TqvOcNode::Parent() const {
  return FRest->Parent && !FRest->Parent->IsHiddenRoot() ? FRest->Parent : nullptr;
}

TqvOcNode* TqvOcNode::GetFirstChild() const { return Count() > 0 ? FItems.front() : nullptr; }

TqvOcNode* TqvOcNode::GetLastChild() const { return Count() > 0 ? FItems.back() : nullptr; }

TqvOcNode* TqvOcNode::GetNextSibling() const {
  return FRest->Parent && FRest->Index + 1 < FRest->Parent->Count() ? FRest->Parent->Items(FRest->Index + 1) : nullptr;
}

TqvOcNode* TqvOcNode::GetPrevSibling() const {
  return FRest->Parent && FRest->Index > 0 ? FRest->Parent->Items(FRest->Index - 1) : nullptr;
}

// Pre-order over the whole tree, collapsed subtrees included: the first child, else the node after
// the subtree.
TqvOcNode* TqvOcNode::GetNext() const {
  if (Count() > 0) return GetFirstChild();
  return NextOutside(this);
}

// Pre-order backwards: the deepest last descendant of the previous sibling, else the parent. The
// first top-level node gets null.
TqvOcNode* TqvOcNode::GetPrev() const {
  TqvOcNode* node = GetPrevSibling();
  if (!node) return Parent();
  while (node->Count() > 0) node = node->GetLastChild();
  return node;
}

// A hidden node first climbs to its nearest shown ancestor. That ancestor is a collapsed node, so
// the step goes past its subtree. For example, a node under collapsed A yields whatever follows
// A's subtree.
TqvOcNode* TqvOcNode::GetNextVisible() const {
  const TqvOcNode* node = this;
  while (node && !node->IsVisible()) node = node->Parent();
  if (!node) return nullptr;
  if (node->FExpanded && node->Count() > 0) return node->GetFirstChild();
  return NextOutside(node);
}

// The pre-order predecessor may sit inside a collapsed subtree. Its nearest shown ancestor is then
// the collapsed node, which is the visible predecessor.
TqvOcNode* TqvOcNode::GetPrevVisible() const {
  TqvOcNode* node = GetPrev();
  while (node && !node->IsVisible()) node = node->Parent();
  return node;
}

// Climbs the raw parents. Reaching the hidden root, or a top-level node, means shown, whatever the
// root's own FExpanded. A collapsed parent, or a chain that ends without the root (a node outside
// the tree), means hidden. Example: C under B under a collapsed top-level A is hidden.
bool TqvOcNode::IsVisible() const {
  for (const TqvOcNode* node = this;; node = node->FRest->Parent) {
    if (node->IsHiddenRoot() || (node->FRest->Parent && node->FRest->Parent->IsHiddenRoot())) return true;
    if (!node->FRest->Parent || !node->FRest->Parent->FExpanded) return false;
  }
}

// Null counts as an ancestor of every node. The node itself does not count, and the hidden root
// does, since raw parents are walked.
bool TqvOcNode::HasAsParent(const TqvOcNode* Node) const {
  if (!Node) return true;
  for (const TqvOcNode* node = FRest->Parent; node; node = node->FRest->Parent)
    if (node == Node) return true;
  return false;
}

void TqvOcNode::DeleteChildren() {
  if (Count() == 0) return;
  TqvOcNode* selected = Owner()->FSelected;
  // A selection inside the subtree moves up to this node first, or to none when this is the hidden
  // root.
  if (selected && selected->HasAsParent(this)) Owner()->SetSelected(IsHiddenRoot() ? nullptr : this);
  DeleteChildNodes();
  // When the parent is itself being deleted, this node goes too, so its sizes and expansion are
  // left as they are.
  if (FRest->Parent && FRest->Parent->FRest->Deleting) return;
  ResetSizeCache(scBoth);
  if (FRest->Parent) FExpanded = false;
}

void TqvOcNode::DeleteChildNodes() {
  // The chart leaves this list alone while the flag is set; the children it
  // freed leave the list, and the sizes that counted them go, even when a
  // deletion handler raises.
  int deleted = 0;
  // Deleted counts only the children whose Delete returned. If a handler raises, that child and
  // those after it stay in the list, and Reindex(0) renumbers them from the front.
  struct Finish {
    TqvOcNode* Node;
    int& Deleted;
    ~Finish() {
      Node->FRest->Deleting = false;
      Node->FItems.Erase(0, size_t(Deleted));
      Node->Reindex(0);
      for (TqvOcNode* node = Node; node; node = node->FRest->Parent) node->ClearSizeCache(scBoth);
    }
  } finish{this, deleted};
  FRest->Deleting = true;
  // The list is not erased until Finish runs, so the children keep their places while deleted.
  // With three children, items 0, 1 and 2 are deleted, then all three are erased together.
  while (deleted < Count()) {
    Owner()->Delete(FItems[size_t(deleted)]);
    ++deleted;
  }
}

void TqvOcNode::MoveTo(TqvOcNode* Destination, TqvOcNodeAttachMode Mode) {
  TqvOcNode* newParent = nullptr;
  int index = -1;
  // No destination means top level. The two "first" modes insert at the front, the others append,
  // and naInsert has nothing to insert before.
  if (!Destination) {
    if (Mode == naInsert) return;
    index = Mode == naAddFirst || Mode == naAddChildFirst ? 0 : -1;
  } else {
    // Moves into itself, into its own subtree or into another chart are refused.
    if (Destination == this || Destination->HasAsParent(this) || Destination->Owner() != Owner()) return;
    switch (Mode) {
      case naAdd: newParent = Destination->Parent(); index = -1; break;
      case naAddFirst: newParent = Destination->Parent(); index = 0; break;
      case naAddChild: newParent = Destination; index = -1; break;
      case naAddChildFirst: newParent = Destination; index = 0; break;
      case naInsert: newParent = Destination->Parent(); index = Destination->FRest->Index; break;
    }
  }
  // Within the same parent, the node's removal shifts later siblings down by one, so the target
  // index drops too. Example: at 2, inserting before the sibling at 3 gives index 2, which is
  // where it already is, so nothing moves.
  if (Owner()->ParentOrRoot(newParent) == FRest->Parent) {
    if (index > FRest->Index) --index;
    if (index == FRest->Index || (index == -1 && FRest->Index == FRest->Parent->Count() - 1)) return;
  }
  Owner()->MoveNode(newParent, this, index);
}

// --- expanding -----------------------------------------------------------------

void TqvOcNode::SetExpanded(bool Value) {
  if (Value)
    Expand(false);
  else
    Collapse(false);
}

// Descendants expand deepest first, and this node expands last. A childless node returns before
// OnExpansion is asked.
void TqvOcNode::Expand(bool Recurse) {
  if (Count() == 0) return;
  if (Recurse)
    for (int i = 0; i < Count(); ++i) Items(i)->Expand(true);
  ExpandOne();
}

// OnExpansion may veto by clearing allow. StartAnimation is called while FExpanded still holds the
// old state. OnExpanded fires last, after the sizes are reset.
void TqvOcNode::ExpandOne() {
  if (FExpanded) return;
  bool allow = true;
  if (Owner()->OnExpansion) Owner()->OnExpansion(Owner(), this, allow);
  if (!allow) return;
  bool animate = Owner()->StartAnimation(this);
  FExpanded = true;
  OwnSizeChanged(scBoth);
  if (animate) Owner()->Update();
  if (Owner()->OnExpanded) Owner()->OnExpanded(Owner(), this);
}

// This node collapses before its descendants. They still collapse when this node's own collapse
// was vetoed.
void TqvOcNode::Collapse(bool Recurse) {
  if (Count() == 0) return;
  CollapseOne();
  if (Recurse)
    for (int i = 0; i < Count(); ++i) Items(i)->Collapse(true);
}

void TqvOcNode::CollapseOne() {
  // The hidden root, having no parent, never collapses.
  if (!FExpanded || !FRest->Parent) return;
  bool allow = true;
  if (Owner()->OnCollapsing) Owner()->OnCollapsing(Owner(), this, allow);
  if (!allow) return;
  // The selection must not vanish into the hidden subtree, where Del would
  // delete what the user cannot see.
  if (Owner()->FSelected && Owner()->FSelected->HasAsParent(this)) {
    // If this node is freed during SetSelected, the weak reference turns null and the collapse
    // stops without touching the node.
    TWeakRef<TqvOcNode> self(this);
    Owner()->SetSelected(this);
    if (!self) return;
  }
  bool animate = Owner()->StartAnimation(this);
  FExpanded = false;
  OwnSizeChanged(scBoth);
  if (animate) Owner()->Update();
  if (Owner()->OnCollapsed) Owner()->OnCollapsed(Owner(), this);
}

// --- selection ---------------------------------------------------------------

bool TqvOcNode::Selected() const { return Owner()->FSelected == this; }

// Deselecting a node that is not selected leaves the selection alone.
void TqvOcNode::SetSelected(bool Value) {
  if (Value)
    Owner()->SetSelected(this);
  else if (Selected())
    Owner()->SetSelected(nullptr);
}

bool TqvOcNode::HasFocus() const { return Selected() && Owner()->Focused(); }

// --- settings ------------------------------------------------------------------

int TqvOcNode::Width() const { return Owner()->ScaleValue(UnscaledWidth(*Owner())); }

int TqvOcNode::Height() const { return Owner()->ScaleValue(UnscaledHeight(*Owner())); }

int TqvOcNode::LogicalWidth() const { return Owner()->ScaleValue(UnscaledLogicalWidth(*Owner())); }

int TqvOcNode::LogicalHeight() const { return Owner()->ScaleValue(UnscaledLogicalHeight(*Owner())); }

// Half the shorter side: a 120 by 40 box gives 20.
int TqvOcNode::CornerSize() const { return std::min(Width(), Height()) / 2; }

// Zero stays zero. Any other value is raised to the chart's minimum on that axis: a minimum of 30
// turns 10 into 30.
int TqvOcNode::RaisedToMinimum(int Value, bool Horizontal) const {
  if (Value == 0) return 0;
  TPoint minimum = Owner()->GetMinNodeSize();
  return std::max(Value, Horizontal ? minimum.X : minimum.Y);
}

void TqvOcNode::SetWidth(uint16_t Value) {
  uint16_t value = QvOcClampToWord(RaisedToMinimum(Value, true));
  if (value == FWidth) return;
  FWidth = value;
  // In a rotated chart the box's width lies along the layout's height, so the other cache is
  // cleared. Caches are cleared even for a node outside the tree.
  OwnSizeChanged(Owner()->FRotated ? scHeight : scWidth);
  if (!InTree()) return;
  Owner()->NodeChanged(this);
}

void TqvOcNode::SetHeight(uint16_t Value) {
  uint16_t value = QvOcClampToWord(RaisedToMinimum(Value, false));
  if (value == FHeight) return;
  FHeight = value;
  OwnSizeChanged(Owner()->FRotated ? scWidth : scHeight);
  if (!InTree()) return;
  Owner()->NodeChanged(this);
}

void TqvOcNode::SetColor(TColor Value) {
  if (Value == FRest->Color) return;
  FRest->Color = Value;
  if (!InTree()) return;
  Owner()->InvalidateNode(this);
  Owner()->NodeChanged(this);
}

// clNone means the node takes the chart's color.
TColor TqvOcNode::EffectiveColor() const { return FRest->Color == clNone ? Owner()->Color() : FRest->Color; }

void TqvOcNode::SetShape(TqvOcShape Value) {
  if (Value == FRest->Shape) return;
  FRest->Shape = Value;
  if (!InTree()) return;
  Owner()->HideEditor(true);
  Owner()->InvalidateNode(this);
  Owner()->ClearHitTestOf(this, true);
  Owner()->NodeChanged(this);
}

bool TqvOcNode::IsRect3D() const { return FRest->Shape == shRectangle && Owner()->FOptions.Contains(ocRect3D); }

void TqvOcNode::SetChildAlign(TqvOcNodeAlign Value) {
  if (Value == FChildAlign) return;
  FChildAlign = Value;
  if (!InTree()) return;
  Owner()->NodeChanged(this);
  Owner()->InvalidateCellForAlign(FRest->Parent);
  if (!IsVisible()) return;
  Owner()->HideEditor(true);
  Owner()->ClearHitTestOf(this, false);
  if (!Owner()->WhollyInvalid()) Owner()->InvalidateCellForAlign(this);
}

void TqvOcNode::SetImageIndex(int16_t Value) {
  if (Value == FRest->ImageIndex) return;
  FRest->ImageIndex = Value;
  if (!InTree()) return;
  if (Owner()->FImages) Owner()->InvalidateNode(this);
  Owner()->NodeChanged(this);
}

void TqvOcNode::SetImageAlign(TqvOcImageAlign Value) {
  if (Value == FRest->ImageAlign) return;
  FRest->ImageAlign = Value;
  if (!InTree()) return;
  if (Owner()->FImages) Owner()->InvalidateNode(this);
  Owner()->NodeChanged(this);
}

// The comparison goes through GetText, so with OnGetText set the handler's text is what is
// compared.
void TqvOcNode::SetText(const std::string& Value) {
  if (Value == GetText()) return;
  DoSetText(Value);
  TqvOcEditMode mode = Owner()->FEditMode;
  // Wrapping without growing lets FitMeasured grow neither axis, so measuring is skipped in that
  // mode. Otherwise the text measured is the one GetText now returns.
  if (!(mode.Contains(emWrap) && !mode.Contains(emGrow))) FitToText(GetText());
  if (!InTree()) return;
  Owner()->InvalidateNode(this);
  Owner()->NodeChanged(this);
}

void TqvOcNode::GetNodeInfo(TqvOcNodeInfo& Info) const {
  // The unscaled stored sizes are what the record holds.
  Info.Width = FWidth;
  Info.Height = FHeight;
  Info.Color = FRest->Color;
  Info.ChildAlign = FChildAlign;
  Info.Shape = FRest->Shape;
  Info.ImageIndex = FRest->ImageIndex;
  Info.ImageAlign = FRest->ImageAlign;
}

// --- automatic sizing -------------------------------------------------------

void TqvOcNode::FitToText(const std::string& AText) {
  TqvZoomSuspend suspend(Owner());
  TRect available = Owner()->ContentAreaForText(this);
  TRect measured = Owner()->MeasureText(this, AText, available);
  FitMeasured(available.Width(), available.Height(), measured.Width(), measured.Height());
}

// Example: available width 100, measured 150, Width 120 gives dW = 50*120/100 = 60, so the width
// becomes 180. Boxes only grow here, never shrink. The product is taken in 64 bits.
void TqvOcNode::FitMeasured(int Wa, int Ha, int Wm, int Hm) {
  // An axis whose content area is used up by margins and image cannot grow
  // in proportion to it.
  int64_t dW = Wa > 0 ? int64_t(Wm - Wa) * Width() / Wa : 0;
  int64_t dH = Ha > 0 ? int64_t(Hm - Ha) * Height() / Ha : 0;
  TqvOcEditMode mode = Owner()->FEditMode;
  if (dW > 0 && !mode.Contains(emWrap)) SetWidth(QvOcClampToWord(Width() + dW));
  if (dH > 0 && mode.Contains(emGrow)) SetHeight(QvOcClampToWord(Height() + dH));
}

// --- size caches -------------------------------------------------------------

// Cell sizes add separately scaled terms, as the boxes, lines and indents
// are drawn; only the children's block is scaled as a whole. At zoom 1 they
// are the sizes the caches keep.
int TqvOcNode::ZoomedCellWidth(const TqvCustomOrgChart& Chart, TqvZoomFactor Zoom) {
  int own = Zoom(UnscaledLogicalWidth(Chart)) + Zoom(Chart.FLineWidth) + Zoom(Chart.UnscaledIndentX());
  return std::max(own, ChildrenWidthAt(Chart, Zoom));
}

int TqvOcNode::CellHeightAt(const TqvCustomOrgChart& Chart, TqvZoomFactor Zoom) {
  // The children's height is the tallest child cell, as MeasureChildren takes it.
  return Zoom(UnscaledLogicalHeight(Chart)) + Zoom(Chart.FLineWidth) + Zoom(Chart.UnscaledIndentY()) +
         ChildrenHeightAt(Chart, Zoom);
}

int TqvOcNode::ChildrenWidth() { return ChildrenWidthAt(Owner()->CurrentZoom()); }

int TqvOcNode::ChildrenHeight() { return ChildrenHeightAt(Owner()->CurrentZoom()); }

int TqvOcNode::CellWidth() { return CellWidthAt(Owner()->CurrentZoom()); }

int TqvOcNode::CellHeight() { return CellHeightAt(Owner()->CurrentZoom()); }

// Children stand side by side: widths 100 and 80 with heights 60 and 90 give 180 by 90.
void TqvOcNode::MeasureChildren(const TqvCustomOrgChart& Chart) {
  PrefetchChildren();
  int width = 0, height = 0;
  for (TqvOcNode* child : FItems) {
    width += child->UnscaledCellWidth(Chart);
    height = std::max(height, child->UnscaledCellHeight(Chart));
  }
  FChildrenWidth = width;
  FChildrenHeight = height;
}

void TqvOcNode::ClearSizeCache(int Kind) {
  // scWidth clears only the width, scHeight only the height, and any other Kind both.
  if (Kind != scHeight) FChildrenWidth = 0;
  if (Kind != scWidth) FChildrenHeight = 0;
}

// The node's box or expansion changed: its own cell is measured again, and
// its parent's sizes, as a child's change.
void TqvOcNode::OwnSizeChanged(int Kind) {
  ClearSizeCache(Kind);
  if (FRest->Parent) FRest->Parent->ResetSizeCache(Kind);
}

void TqvOcNode::ResetSizeCache(int Kind) {
  // Every ancestor up to the hidden root is cleared. Then only a shown node acts: an expanded one
  // relays out the chart, and a collapsed one with fewer than two children repaints only its box.
  for (TqvOcNode* node = this; node; node = node->FRest->Parent) node->ClearSizeCache(Kind);
  if (!IsVisible()) return;
  if (FExpanded)
    Owner()->LayoutChanged();
  else if (Count() < 2)
    Owner()->InvalidateNode(this);
}

// --- virtual operations --------------------------------------------------------

void TqvOcNode::SetData(uint32_t Value) { FRest->Data = Value; }

void TqvOcNode::SetFont(TFont* Font) {
  // The handler may change Font. Without one the font stays as passed.
  if (Owner()->OnSetFont) Owner()->OnSetFont(Owner(), this, Font);
}

// Reads exactly one record and applies it through the setters, so their side effects and size
// limits apply.
void TqvOcNode::ReadData(TStream* Stream) {
  uint8_t bytes[TqvOcNodeInfo::Size];
  Stream->ReadBuffer(bytes, sizeof(bytes));
  TqvOcNodeInfo info;
  info.Decode(bytes);
  ApplyNodeInfo(info);
}

void TqvOcNode::ApplyNodeInfo(const TqvOcNodeInfo& Info) {
  // Enumerations from foreign bytes are mapped to a default when unknown.
  SetWidth(Info.Width);
  SetHeight(Info.Height);
  SetColor(Info.Color);
  SetChildAlign(QvOcCheckedEnum(Info.ChildAlign, caRight, caCenter));
  SetShape(QvOcCheckedEnum(Info.Shape, shDiamond, shRectangle));
  SetImageIndex(Info.ImageIndex);
  SetImageAlign(QvOcCheckedEnum(Info.ImageAlign, iaBR, iaNone));
}

void TqvOcNode::WriteData(TStream* Stream) {
  TqvOcNodeInfo info;
  GetNodeInfo(info);
  uint8_t bytes[TqvOcNodeInfo::Size];
  info.Encode(bytes);
  Stream->WriteBuffer(bytes, sizeof(bytes));
}

// With OnGetText set, the stored text is never read. The handler takes a non-const node, hence the
// cast.
std::string TqvOcNode::GetText() const {
  if (!Owner()->OnGetText) return FRest->Text;
  std::string text;
  Owner()->OnGetText(Owner(), const_cast<TqvOcNode*>(this), text);
  return text;
}

void TqvOcNode::DoSetText(const std::string& Value) {
  // With OnSetText set, the stored text is left unchanged.
  if (Owner()->OnSetText)
    Owner()->OnSetText(Owner(), this, Value);
  else
    FRest->Text = Value;
}
