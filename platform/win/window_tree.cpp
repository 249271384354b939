// The window tree: parents, owners, siblings in z-order, and moving a
// window to another parent.

#include <algorithm>

#include "platform/win/paint.h"
#include "platform/win/top_level_size.h"
#include "platform/win/window.h"
#include "platform/win/window_geometry.h"
#include "platform/win/window_links.h"
#include "platform/win/window_pos.h"
#include "platform/win/window_system.h"

namespace {
// The list that holds Window: its parent's children or the top-level list.
std::vector<HWND>& SiblingList(const TWindowRecord& Rec) {
  // Rec.Parent, when set, must have a record: the lookup is not checked.
  if (Rec.Parent) return FindWindowRecord(Rec.Parent)->Children;
  return WindowSystem().TopLevels;
}

bool IsTopmost(HWND Window) { return FindWindowRecord(Window)->ExStyle & WS_EX_TOPMOST; }

// First index of Window's band among the top-level windows, and one past its last.
std::pair<size_t, size_t> TopLevelBand(const std::vector<HWND>& List, bool Topmost) {
  // Topmost windows are taken to lead the list. With [A topmost, B topmost, C, D], split is 2:
  // topmost windows get [0, 2), others [2, 4).
  size_t split = 0;
  while (split < List.size() && IsTopmost(List[split])) ++split;
  return Topmost ? std::pair{size_t(0), split} : std::pair{split, List.size()};
}

// A listed InsertAfter gives the slot after it, clamped into the band; an unlisted one gives
// First. With band [2, 4) and InsertAfter at index 0, 0 + 1 is clamped to 2.
size_t InsertionIndex(const std::vector<HWND>& List, HWND InsertAfter, size_t First, size_t Last) {
  if (InsertAfter == HWND_TOP) return First;
  if (InsertAfter == HWND_BOTTOM) return Last;
  auto it = std::find(List.begin(), List.end(), InsertAfter);
  if (it == List.end()) return First;
  return std::clamp(size_t(it - List.begin()) + 1, First, Last);
}

// Follows the owner chain upward, so an owner's owner also counts.
bool IsOwnedBy(HWND Window, HWND Owner) {
  for (TWindowRecord* rec = FindWindowRecord(Window); rec && rec->Owner; rec = FindWindowRecord(rec->Owner))
    if (rec->Owner == Owner) return true;
  return false;
}

// Owned windows stay above their owner: those now below it move just above.
// Answers whether any moved.
bool LiftOwnedWindows(HWND Owner) {
  // Owner must be in TopLevels. Every lifted window is erased before any is put back, and the
  // owner's index is sought afresh for each insert.
  auto& list = WindowSystem().TopLevels;
  auto ownerAt = std::find(list.begin(), list.end(), Owner);
  std::vector<HWND> lifted;
  for (auto it = ownerAt + 1; it != list.end(); ++it)
    if (IsOwnedBy(*it, Owner)) lifted.push_back(*it);
  if (lifted.empty()) return false;
  for (HWND w : lifted) list.erase(std::find(list.begin(), list.end(), w));
  for (HWND w : lifted) {
    auto [first, last] = TopLevelBand(list, IsTopmost(w));
    // Inserting at the owner's index keeps the lifted windows' order: [X, O, A, B] with A and B
    // owned becomes [X, A, B, O]. The clamp keeps each window inside its own band.
    size_t at = std::find(list.begin(), list.end(), Owner) - list.begin();
    list.insert(list.begin() + std::clamp(at, first, last), w);
  }
  return true;
}

std::size_t nativeRestacks = 0;
}  // namespace

void LinkWindow(HWND Window, HWND InsertAfter) {
  TWindowRecord* rec = FindWindowRecord(Window);
  std::vector<HWND>& list = SiblingList(*rec);
  // Removing Window first makes relinking a move and keeps it out of the index arithmetic.
  list.erase(std::remove(list.begin(), list.end(), Window), list.end());
  // A child may go anywhere among its siblings; a top-level window stays in its band, topmost or
  // not.
  auto [first, last] = rec->Parent ? std::pair{size_t(0), list.size()} : TopLevelBand(list, IsTopmost(Window));
  list.insert(list.begin() + InsertionIndex(list, InsertAfter, first, last), Window);
  // A hidden window moved alone leaves the stacking of the shown ones as it
  // was: showing it restacks them.
  if (!rec->Parent && (LiftOwnedWindows(Window) || rec->Visible())) RestackTopLevels();
}

void UnlinkWindow(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  std::vector<HWND>& list = SiblingList(*rec);
  list.erase(std::remove(list.begin(), list.end(), Window), list.end());
}

void RestackTopLevels() {
  ++nativeRestacks;
  // Kept from one restack to the next: a submenu and its shadow strips
  // restack several times each time they show.
  thread_local std::vector<HWND> visible;
  // Only shown top-levels are passed, front first.
  visible.clear();
  for (HWND top : WindowSystem().TopLevels)
    if (FindWindowRecord(top)->Visible()) visible.push_back(top);
  WindowSystem().Backend().RestackNativeWindows(visible);
}

std::size_t NativeRestackCount() { return nativeRestacks; }

// A top-level window answers its owner only when it has WS_POPUP; unknown handles answer null.
HWND GetParent(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return nullptr;
  if (rec->Parent) return rec->Parent;
  return (rec->Style & WS_POPUP) ? rec->Owner : nullptr;
}

namespace {
void SetTopOfTree(TWindowRecord& Rec, HWND Top) {
  Rec.Top = Top;
  for (HWND child : Rec.Children) SetTopOfTree(*FindWindowRecord(child), Top);
}

// The origin is read while Parent is still set. The window keeps its size there, limited by
// LimitTopLevelSize, and its client rect is clipped to that size before the native window is made.
void BecomeTopLevel(TWindowRecord& Rec) {
  TPoint screen = WindowScreenOrigin(Rec.Handle);
  Rec.WindowRect = LimitTopLevelSize(Bounds(screen.X, screen.Y, Rec.WindowRect.Width(), Rec.WindowRect.Height()));
  IntersectRect(Rec.ClientRect, Rec.ClientRect, Bounds(0, 0, Rec.WindowRect.Width(), Rec.WindowRect.Height()));
  Rec.Parent = nullptr;
  SetTopOfTree(Rec, Rec.Handle);
  ShownStatesChanged();
  WindowSystem().Backend().CreateNativeWindow(Rec.Handle, Rec.WindowRect, Rec.Style, Rec.ExStyle);
  if (Rec.Visible()) WindowSystem().Backend().ShowNativeWindow(Rec.Handle, true);
}

// Leaving top level drops the native window, the surface and the owner; Top comes from the new
// parent.
void BecomeChild(TWindowRecord& Rec, HWND Parent) {
  if (!Rec.Parent) {
    WindowSystem().Backend().DestroyNativeWindow(Rec.Handle);
    Rec.Surface.reset();
    Rec.Owner = nullptr;
  }
  Rec.Parent = Parent;
  SetTopOfTree(Rec, FindWindowRecord(Parent)->Top);
  ShownStatesChanged();
}

// A visible child's rectangle is invalidated in its parent; a top-level redraws itself with frame
// and children.
void InvalidateWhereWindowIs(HWND Window) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || !rec->Visible()) return;
  if (rec->Parent) {
    InvalidateRect(rec->Parent, &rec->WindowRect, true);
  } else {
    RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
}
}  // namespace

// Refuses the window itself or any of its descendants as new parent, which would make a loop.
// Answers the former parent, or the desktop handle when the window was top-level.
HWND SetParent(HWND Window, HWND NewParent) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec || (NewParent && !IsWindow(NewParent))) return nullptr;
  if (NewParent == Window || IsChild(Window, NewParent)) return nullptr;
  HWND former = rec->Parent;
  InvalidateWhereWindowIs(Window);
  // Must come before Parent changes, since SiblingList picks the list from Parent.
  UnlinkWindow(Window);
  if (NewParent)
    BecomeChild(*rec, NewParent);
  else
    BecomeTopLevel(*rec);
  LinkWindow(Window, HWND_TOP);
  RedrawWindow(Window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  return former ? former : GetDesktopWindow();
}

// GA_ROOTOWNER climbs owners from the root until one has none; unknown flags answer null.
HWND GetAncestor(HWND Window, UINT Flags) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return nullptr;
  switch (Flags) {
    case GA_PARENT: return rec->Parent ? rec->Parent : GetDesktopWindow();
    case GA_ROOT: return TopLevelOf(Window);
    case GA_ROOTOWNER: {
      HWND root = TopLevelOf(Window);
      while (HWND owner = FindWindowRecord(root)->Owner) root = owner;
      return root;
    }
    default: return nullptr;
  }
}

// Walks Window's parent chain, so descendants at any depth count; a null Parent answers false.
bool IsChild(HWND Parent, HWND Window) {
  if (!Parent) return false;
  for (TWindowRecord* rec = FindWindowRecord(Window); rec && rec->Parent; rec = FindWindowRecord(rec->Parent))
    if (rec->Parent == Parent) return true;
  return false;
}

// Sibling commands search the list Window sits in; GW_CHILD's front child is the top of the
// z-order.
HWND GetWindow(HWND Window, UINT Command) {
  TWindowRecord* rec = FindWindowRecord(Window);
  if (!rec) return nullptr;
  if (Command == GW_CHILD) return rec->Children.empty() ? nullptr : rec->Children.front();
  if (Command == GW_OWNER) return rec->Owner;
  const std::vector<HWND>& list = SiblingList(*rec);
  auto at = std::find(list.begin(), list.end(), Window);
  switch (Command) {
    case GW_HWNDFIRST: return list.front();
    case GW_HWNDLAST: return list.back();
    case GW_HWNDNEXT: return at + 1 == list.end() ? nullptr : *(at + 1);
    case GW_HWNDPREV: return at == list.begin() ? nullptr : *(at - 1);
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND Parent) {
  if (!Parent) {
    auto& tops = WindowSystem().TopLevels;
    return tops.empty() ? nullptr : tops.front();
  }
  return GetWindow(Parent, GW_CHILD);
}

HWND GetDesktopWindow() { return HandleFromParam<HWND>(0x10); }

namespace {
// Depth-first, parents before children. Copying the children lets Proc create or destroy windows;
// destroyed ones are skipped, and a false from Proc ends the whole walk.
bool EnumDescendants(HWND Parent, const WNDENUMPROC& Proc) {
  TWindowRecord* rec = FindWindowRecord(Parent);
  if (!rec) return true;
  std::vector<HWND> children = rec->Children;
  for (HWND child : children) {
    if (!IsWindow(child)) continue;
    if (!Proc(child) || !EnumDescendants(child, Proc)) return false;
  }
  return true;
}
}  // namespace

bool EnumChildWindows(HWND Parent, const WNDENUMPROC& Proc) {
  if (!IsWindow(Parent)) return false;
  return EnumDescendants(Parent, Proc);
}

// Walks a copy of the list, skipping windows destroyed meanwhile.
bool EnumWindows(const WNDENUMPROC& Proc) {
  std::vector<HWND> tops = WindowSystem().TopLevels;
  for (HWND top : tops)
    if (IsWindow(top) && !Proc(top)) return false;
  return true;
}
