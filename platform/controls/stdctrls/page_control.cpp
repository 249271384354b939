/*
 * Manages tab sheets: a row of tabs across the top, one per sheet whose tab is visible, and only
 * the active sheet shown below. A sheet joins or leaves through SetPageControl, which calls
 * InsertPage or RemovePage; these keep FPages and each sheet's FPageControl back pointer in step,
 * and a free notification removes a destroyed sheet. A click, Left/Right or Ctrl+Tab goes through
 * ChangeActivePage, which asks OnChanging, switches, then fires OnChange. SetActivePage switches
 * without either event.
 */
#include "platform/controls/stdctrls/page_control.h"

#include <algorithm>

#include "platform/controls/form.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/core/properties.h"
#include "platform/core/weak_ref.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/draw_edge.h"
#include "platform/gfx/text.h"
#include "platform/win/focus.h"
#include "platform/win/keyboard_state.h"
#include "platform/win/message_codes.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"

IMPLEMENT_COMPONENT(TTabSheet, TCustomControl, [](TMetaClass& cls) {
  TPropertyBuilder<TTabSheet> p(cls);
  p.Reference<TPageControl>("PageControl", &TTabSheet::PageControl, &TTabSheet::SetPageControl);
  p.Bool("TabVisible", &TTabSheet::TabVisible, &TTabSheet::SetTabVisible, true);
  cls.Publish({"Caption", "Font", "ParentFont", "ParentShowHint", "PopupMenu", "ShowHint",
               "Enabled", "OnEnter", "OnExit", "OnResize"});
});

IMPLEMENT_COMPONENT(TPageControl, TCustomControl, [](TMetaClass& cls) {
  TPropertyBuilder<TPageControl> p(cls);
  p.Reference<TTabSheet>("ActivePage", &TPageControl::ActivePage, &TPageControl::SetActivePage);
  p.Event("OnChange", &TPageControl::OnChange);
  p.Event("OnChanging", &TPageControl::OnChanging);
  cls.Publish({"Align", "Anchors", "Constraints", "Enabled", "Font", "ParentFont",
               "ParentShowHint", "PopupMenu", "ShowHint", "TabOrder", "TabStop", "Visible",
               "OnEnter", "OnExit", "OnResize"});
});

namespace {
constexpr int TabPadding = 6;
constexpr int FrameWidth = 2;
constexpr int PageMargin = 2;
}  // namespace

// --- the sheet --------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TCustomControl(AOwner) {
  // A sheet fills the control's client area and stays hidden until it becomes the active page.
  SetControlStyle({csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks});
  SetAlign(alClient);
  SetVisible(false);
}

TTabSheet::~TTabSheet() {
  // Leaving the list on destruction keeps FPages free of a freed sheet.
  if (FPageControl) FPageControl->RemovePage(this);
}

void TTabSheet::SetPageControl(TPageControl* Value) {
  if (FPageControl == Value) return;
  if (FPageControl) FPageControl->RemovePage(this);
  // FPageControl is set by InsertPage and cleared by RemovePage, not here; a null Value detaches
  // and unparents the sheet.
  SetParent(Value);
  if (Value) Value->InsertPage(this);
}

void TTabSheet::SetParentComponent(TComponent* Value) {
  // A sheet read from a stream with a page control as parent joins it as a page.
  if (auto* pages = dynamic_cast<TPageControl*>(Value)) SetPageControl(pages);
  else TCustomControl::SetParentComponent(Value);
}

void TTabSheet::SetTabVisible(bool Value) {
  if (FTabVisible == Value) return;
  FTabVisible = Value;
  if (FPageControl) FPageControl->PageTabChanged(this);
}

int TTabSheet::PageIndex() const {
  if (!FPageControl) return -1;
  for (int i = 0; i < FPageControl->PageCount(); ++i)
    if (FPageControl->Pages(i) == this) return i;
  return -1;
}

void TTabSheet::SetPageIndex(int Value) {
  if (FPageControl) FPageControl->MovePage(this, Value);
}

int TTabSheet::TabIndex() const {
  if (!FTabVisible || !FPageControl) return -1;
  // Counts visible tabs before this page: with A shown, B hidden, C shown, C has page index 2 and
  // tab index 1.
  int index = 0;
  for (int i = 0; i < FPageControl->PageCount() && FPageControl->Pages(i) != this; ++i)
    if (FPageControl->Pages(i)->TabVisible()) ++index;
  return index;
}

void TTabSheet::Paint() {
  Canvas()->Brush()->SetColor(clBtnFace);
  Canvas()->FillRect(ClientRect());
}

void TTabSheet::Dispatch(TMessage& Message) {
  if (Message.Msg == CM_TEXTCHANGED) {
    CMTextChanged(Message);
    return;
  }
  TCustomControl::Dispatch(Message);
}

void TTabSheet::CMTextChanged(TMessage&) {
  if (FPageControl) FPageControl->PageTabChanged(this);
}

// --- the page control ---------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TCustomControl(AOwner) {
  SetControlStyle({csAcceptsControls, csCaptureMouse, csDoubleClicks, csOpaque});
  SetBounds(0, 0, 289, 193);
  SetTabStop(true);
}

TPageControl::~TPageControl() {
  // Clearing back pointers stops sheets that outlive the control from calling RemovePage on it.
  for (TTabSheet* page : FPages) page->FPageControl = nullptr;
}

void TPageControl::InsertPage(TTabSheet* Page) {
  FPages.push_back(Page);
  Page->FPageControl = this;
  // Registers for a free notification so Notification can take a freed page off the list.
  Page->FreeNotification(this);
  // The first page with a visible tab becomes active, without OnChanging or OnChange.
  if (!FActivePage && Page->TabVisible()) SetActivePage(Page);
  Invalidate();
}

void TPageControl::RemovePage(TTabSheet* Page) {
  auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  // The successor is found before erasing, since FindNextPage locates Page by its position; when
  // no other tab is visible the search wraps back to Page itself, which becomes nullptr below.
  TTabSheet* next = Page == FActivePage ? FindNextPage(Page, true, true) : FActivePage;
  FPages.erase(it);
  Page->FPageControl = nullptr;
  if (Page == FActivePage) {
    // Cleared first so SetActivePage neither sees the removed page as current nor moves focus out
    // of it.
    FActivePage = nullptr;
    SetActivePage(next == Page ? nullptr : next);
  }
  Invalidate();
}

void TPageControl::MovePage(TTabSheet* Page, int Index) {
  auto it = std::find(FPages.begin(), FPages.end(), Page);
  if (it == FPages.end()) return;
  FPages.erase(it);
  // The index is clamped against the list without the page: with three pages, moving one to 10
  // puts it last, at 2.
  Index = std::clamp(Index, 0, int(FPages.size()));
  FPages.insert(FPages.begin() + Index, Page);
  Invalidate();
}

// A page that lost its tab gives its place to the next one.
void TPageControl::PageTabChanged(TTabSheet* Page) {
  // If the hidden page was active and no other tab is visible, FindNextPage returns nullptr and no
  // page stays active.
  if (Page == FActivePage && !Page->TabVisible()) SetActivePage(FindNextPage(Page, true, true));
  else if (!FActivePage && Page->TabVisible()) SetActivePage(Page);
  Invalidate();
}

void TPageControl::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation == opRemove)
    if (auto* page = dynamic_cast<TTabSheet*>(AComponent)) RemovePage(page);
}

void TPageControl::Loaded() {
  TCustomControl::Loaded();
  // Pages may load with any visibility; afterwards only the active one is shown.
  ShowOnlyActive();
}

void TPageControl::SetActivePage(TTabSheet* Value) {
  // Pages of another control and pages with hidden tabs are refused silently.
  if (Value && Value->PageControl() != this) return;
  if (Value && !Value->TabVisible()) return;
  if (FActivePage == Value) return;
  TCustomForm* form = GetParentForm(this);
  // Tested before switching: focus moves into the new page only if it was on the old page or
  // inside it.
  bool focusInside = form && FActivePage && form->ActiveControl() &&
                     (form->ActiveControl() == FActivePage || FActivePage->ContainsControl(form->ActiveControl()));
  FActivePage = Value;
  ShowOnlyActive();
  Invalidate();
  if (focusInside && FActivePage) {
    // Focus goes to the new page's first tab stop, or to the page control when the page has none.
    TWinControl* first = FActivePage->FindNextControl(nullptr, true, true, false);
    if (first) first->SetFocus();
    else if (CanFocus()) SetFocus();
  }
}

void TPageControl::ShowOnlyActive() {
  if (FActivePage) FActivePage->SetVisible(true);
  for (TTabSheet* page : FPages)
    if (page != FActivePage) page->SetVisible(false);
  if (FActivePage) FActivePage->BringToFront();
}

int TPageControl::ActivePageIndex() const { return FActivePage ? FActivePage->PageIndex() : -1; }

void TPageControl::SetActivePageIndex(int Value) {
  SetActivePage(Value >= 0 && Value < PageCount() ? FPages[size_t(Value)] : nullptr);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* CurrentPage, bool GoForward, bool CheckTabVisible) const {
  int count = PageCount();
  if (count == 0) return nullptr;
  auto it = std::find(FPages.begin(), FPages.end(), CurrentPage);
  // For a page not in the list, start is placed so the first step lands on the first page going
  // forward or the last going back.
  int start = it == FPages.end() ? (GoForward ? count - 1 : 0) : int(it - FPages.begin());
  for (int n = 1; n <= count; ++n) {
    // The double modulo keeps backward steps in range: count 3, start 0, n 1 gives (-1 % 3 + 3) %
    // 3 = 2.
    int i = ((GoForward ? start + n : start - n) % count + count) % count;
    if (!CheckTabVisible || FPages[size_t(i)]->TabVisible()) return FPages[size_t(i)];
  }
  return nullptr;
}

void TPageControl::SelectNextPage(bool GoForward) {
  TTabSheet* next = FindNextPage(FActivePage, GoForward, true);
  // next equals the active page when it holds the only visible tab.
  if (next && next != FActivePage) ChangeActivePage(next);
}

bool TPageControl::CanChange() {
  bool allow = true;
  // OnChanging vetoes the switch by setting allow to false.
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

bool TPageControl::ChangeActivePage(TTabSheet* Page) {
  if (Page == FActivePage) return true;
  // The weak reference detects an OnChanging handler that freed this control.
  TWeakRef watch(this);
  if (!CanChange() || !watch.Alive()) return false;
  SetActivePage(Page);
  Change();
  return true;
}

// --- geometry and painting -----------------------------------------------------------

int TPageControl::TabHeight() { return FontLineHeight(Font()) + TabPadding; }

TRect TPageControl::TabRect(int PageIndex) {
  // Tabs run left to right from the frame, each as wide as its caption plus TabPadding on both
  // sides: captions of 30 and 40 pixels give tabs spanning 2–44 and 44–96. A hidden tab gets an
  // empty rectangle.
  int left = FrameWidth;
  for (int i = 0; i < PageCount(); ++i) {
    TTabSheet* page = FPages[size_t(i)];
    if (!page->TabVisible()) {
      if (i == PageIndex) return {};
      continue;
    }
    int width = MeasureText(Font(), page->Caption(), {0, 0, 0, 0}, DT_SINGLELINE).Width() + 2 * TabPadding;
    if (i == PageIndex) return {left, FrameWidth, left + width, FrameWidth + TabHeight()};
    left += width;
  }
  return {};
}

TTabSheet* TPageControl::PageAtPos(TPoint Pos) {
  for (int i = 0; i < PageCount(); ++i)
    if (PtInRect(TabRect(i), Pos)) return FPages[size_t(i)];
  return nullptr;
}

void TPageControl::AdjustClientRect(TRect& Rect) {
  TCustomControl::AdjustClientRect(Rect);
  // Pages start below the tab row, inset by frame and margin, then raised by one margin: with a
  // tab height of 19, the top is 2 + 19 + 4 − 2 = 23.
  Rect.Top += FrameWidth + TabHeight();
  InflateRect(Rect, -(FrameWidth + PageMargin), -(FrameWidth + PageMargin));
  Rect.Top -= PageMargin;
}

void TPageControl::Paint() {
  TRect client = ClientRect();
  Canvas()->Brush()->SetColor(clBtnFace);
  Canvas()->Brush()->SetStyle(bsSolid);
  Canvas()->FillRect(client);
  TRect frame = client;
  frame.Top += FrameWidth + TabHeight();
  DrawEdge(Canvas()->Handle(), frame, EDGE_RAISED, BF_RECT);
  for (int i = 0; i < PageCount(); ++i)
    if (FPages[size_t(i)] != FActivePage) PaintTab(i);
  // The active tab is drawn last so its enlarged rectangle covers its neighbours' edges.
  if (FActivePage) PaintTab(FActivePage->PageIndex());
}

// The chosen tab stands out two pixels on each side and joins its page.
void TPageControl::PaintTab(int PageIndex) {
  TRect r = TabRect(PageIndex);
  if (r.Width() == 0) return;
  TTabSheet* page = FPages[size_t(PageIndex)];
  bool active = page == FActivePage;
  // The active tab grows two pixels left, right and up and one down, over the frame's top edge, so
  // it joins its page; inactive tabs sit two pixels lower.
  if (active) r = {r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 1};
  else r.Top += 2;
  Canvas()->Brush()->SetColor(clBtnFace);
  Canvas()->FillRect(r);
  TRect edge = r;
  DrawEdge(Canvas()->Handle(), edge, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
  Canvas()->SetFont(Font());
  TRect text = r;
  DrawCanvasText(Canvas(), page->Caption(), text, DT_SINGLELINE | DT_CENTER | DT_VCENTER, !Enabled());
  // The focus rectangle appears only while the control itself holds focus.
  if (active && HandleAllocated() && Focused()) {
    TRect focus = r;
    InflateRect(focus, -3, -3);
    Canvas()->DrawFocusRect(focus);
  }
}

// --- input --------------------------------------------------------------------------

void TPageControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TWeakRef watch(this);
  if (Button == mbLeft)
    if (TTabSheet* page = PageAtPos({X, Y})) {
      if (CanFocus()) SetFocus();
      if (watch.Alive()) ChangeActivePage(page);
    }
  if (watch.Alive()) TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TPageControl::KeyDown(WORD& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  // Left and Right reach here because WMGetDlgCode asks for arrows; they cycle through visible
  // tabs with wrapping, and Key 0 marks them used.
  if (Key != VK_LEFT && Key != VK_RIGHT) return;
  SelectNextPage(Key == VK_RIGHT);
  Key = 0;
}

// Ctrl+Tab reaches here from anywhere on the form; it is ours when the
// focus is on the page control or inside it.
void TPageControl::CMDialogKey(TMessage& Message) {
  HWND focus = GetFocus();
  bool inside = HandleAllocated() && (focus == HandleOrNull() || IsChild(HandleOrNull(), focus));
  // Ctrl+Tab goes forward and Ctrl+Shift+Tab back; Result 1 marks the key as handled.
  if (inside && Message.WParam == VK_TAB && IsKeyDown(VK_CONTROL)) {
    SelectNextPage(!IsKeyDown(VK_SHIFT));
    Message.Result = 1;
    return;
  }
  TCustomControl::CMDialogKey(Message);
}

void TPageControl::WMSetFocus(TMessage& Message) {
  TCustomControl::WMSetFocus(Message);
  // Repainting adds or removes the focus rectangle on the active tab.
  Invalidate();
}

void TPageControl::WMKillFocus(TMessage& Message) {
  TCustomControl::WMKillFocus(Message);
  Invalidate();
}

// Only arrow keys are requested; other dialog codes are not reported.
void TPageControl::WMGetDlgCode(TMessage& Message) { Message.Result = DLGC_WANTARROWS; }

void TPageControl::Dispatch(TMessage& Message) {
  if (Message.Msg == WM_GETDLGCODE) {
    WMGetDlgCode(Message);
    return;
  }
  TCustomControl::Dispatch(Message);
}
