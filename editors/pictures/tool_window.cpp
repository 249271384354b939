// The graphic editor's tool window and its settings: layout, placement
// beside the editor, enabled states and the clipboard-viewer chain.
// Unit qvExEdtr.

#include "editors/pictures/tool_window.h"

#include <algorithm>

#include "editors/framework/value_editor_resources.h"
#include "editors/framework/drawing.h"
#include "platform/controls/menus/menu_item.h"
#include "platform/controls/menus/popup_menu.h"
#include "platform/controls/stdctrls/speed_button.h"
#include "platform/core/properties.h"
#include "platform/core/string_table.h"
#include "platform/gfx/bitmap.h"
#include "platform/gfx/image_list.h"
#include "platform/win/clipboard.h"
#include "platform/win/message_codes.h"
#include "platform/win/message_send.h"
#include "platform/win/picture_clipboard.h"
#include "platform/win/styles.h"
#include "platform/win/system_menu.h"
#include "platform/win/menu_model.h"
#include "platform/win/window_pos.h"

namespace {

constexpr int SqvToolboxCaption = 38926;
constexpr int MinButtonHeight = 22;
// The menu items of the commands other than the custom one: Load and Save
// stand after the first separator.
constexpr int MenuPosition[] = {0, 1, 2, 3, 5, 6};

// Left and right toolbars stack their buttons in a column; top and bottom ones lay them in a row.
bool IsVertical(TqvPopupToolBarAlignment Alignment) { return Alignment == ptaLeft || Alignment == ptaRight; }

// The custom button's glyph until one is given: the size of the others,
// in the button face's colour.
void FillDefaultGlyph(TBitmap* Glyph) {
  TCustomImageList* images = EditorToolImages();
  // Without tool images the glyph is 16x16.
  Glyph->SetSize(images ? images->Width() : 16, images ? images->Height() : 16);
  Glyph->Canvas()->Brush()->SetColor(clBtnFace);
  Glyph->Canvas()->FillRect(Rect(0, 0, Glyph->Width(), Glyph->Height()));
}

TSize TextExtentIn(TFont* Font, const std::string& Text) {
  // A temporary bitmap's canvas measures the text in Font without needing the window's own DC.
  TBitmap measure;
  measure.Canvas()->Font()->Assign(Font);
  return measure.Canvas()->TextExtent(Text);
}

}  // namespace

// The names follow the enum order. Settings uses them for Alignment and Buttons.
const TEnumInfo PopupToolBarAlignmentInfo{"ptaLeft", "ptaRight", "ptaTop", "ptaBottom"};
const TEnumInfo PopupToolBarButtonInfo{"ptbCut", "ptbCopy", "ptbPaste", "ptbDelete", "ptbLoad", "ptbSave", "ptbCustom"};

namespace {

using ToolWindow = TqvPopupToolBarWindow;

void PublishCustomButtonGlyph(TMetaClass& cls) {
  // The glyph is stored only when HasCustomButtonGlyph reports one.
  TPropertyBuilder<ToolWindow>(cls)
      .Object<TBitmap>("CustomButtonGlyph", &ToolWindow::CustomButtonGlyph)
      .SetStoredRule([](const TObject* o) { return static_cast<const ToolWindow*>(o)->HasCustomButtonGlyph(); });
}

void EnterPopupToolBarWindowProperties(TMetaClass& cls) { ToolWindow::Settings().Publish(cls); }

}  // namespace

IMPLEMENT_OBJECT(TqvPopupToolBarWindow, TPersistent, &EnterPopupToolBarWindowProperties);

TqvPopupToolBarWindow::TqvPopupToolBarWindow(TqvInplaceGraphicEdit* Editor) : FEditor(Editor) {
  // Settings sets every field to its default.
  Settings().Initialize(*this);
}

// The custom glyph, an object, keeps its own code.
const ToolWindow::TSettings& TqvPopupToolBarWindow::Settings() {
  // The lambda runs once, on the first call, and later calls share the result. IsPopupMenu goes
  // through SetIsPopupMenu.
  static const auto settings = [] {
    ToolWindow::TSettings s;
    s.Enum("Alignment", &ToolWindow::FAlignment, PopupToolBarAlignmentInfo, ptaBottom);
    s.Set("Buttons", &ToolWindow::FButtons, PopupToolBarButtonInfo, DefaultToolBarButtons);
    s.String("CustomButtonCaption", &ToolWindow::FCustomButtonCaption);
    s.Publishing(&PublishCustomButtonGlyph);
    s.Bool("IsPopupMenu", &ToolWindow::FIsPopupMenu, true).Through(&ToolWindow::SetIsPopupMenu);
    s.Bool("ShowCaptions", &ToolWindow::FShowCaptions, true);
    s.Bool("Visible", &ToolWindow::FVisible, true);
    return s;
  }();
  return settings;
}

void TqvPopupToolBarWindow::Assign(TPersistent* Source) {
  auto* other = dynamic_cast<TqvPopupToolBarWindow*>(Source);
  // A source of another type goes to TPersistent::Assign. The glyph is copied first, then the
  // settings.
  if (!other) return TPersistent::Assign(Source);
  FCustomButtonGlyph.Set(other->FCustomButtonGlyph.Image());
  Settings().Assign(*this, *other);
}

IMPLEMENT_COMPONENT(TqvPopupToolBar, TForm, nullptr);

TqvPopupToolBar::TqvPopupToolBar(TComponent* AOwner) : TForm(AOwner, TCreation::New) {
  SetBorderIcons({biSystemMenu});
  SetBorderStyle(bsToolWindow);
  SetCaption(LoadStr(SqvToolboxCaption));
  SetFormStyle(fsStayOnTop);
  SetShowHint(true);
  FClipboardFormat = PictureClipboardFormat();
  // One button per command. Tag holds the command index, which ButtonClick, UpdateLayout and
  // EnableCommand read back. The custom command gets no stock glyph; SetCustomButtonGlyph(nullptr)
  // then gives it the default one.
  for (int i = 0; i < ToolBarCommandCount; ++i) {
    auto* button = new TSpeedButton(this);
    button->SetFlat(true);
    button->SetMargin(4);
    button->SetParent(this);
    button->SetTag(i);
    auto command = TqvGraphicCommand(i);
    button->SetHint(GraphicCommandText(command).Hint);
    if (TCustomImageList* images = EditorToolImages(); images && command != gcCustom)
      images->GetBitmap(i, button->Glyph());
    button->OnClick = TNotifyEvent(this, &TqvPopupToolBar::ButtonClick);
    FButtons[std::size_t(i)] = button;
  }
  SetCustomButtonGlyph(nullptr);
}

TqvPopupToolBar::~TqvPopupToolBar() = default;

void TqvPopupToolBar::CreateParams(TCreateParams& Params) {
  TForm::CreateParams(Params);
  Params.WindowClass.style |= CS_SAVEBITS;
}

// Joins the clipboard's viewers; the window cannot be sized, minimised or
// maximised.
void TqvPopupToolBar::CreateWnd() {
  TForm::CreateWnd();
  // SetClipboardViewer returns the next viewer in the chain, which is kept so clipboard messages
  // can be passed on. FInClipboardChain lets LeaveClipboardChain run only once, though both
  // DestroyWnd and WM_NCDESTROY call it.
  FNextViewer = SetClipboardViewer(HandleOrNull());
  FInClipboardChain = true;
  HMENU menu = GetSystemMenu(HandleOrNull(), false);
  for (UINT command : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) RemoveMenu(menu, command, MF_BYCOMMAND);
}

void TqvPopupToolBar::DestroyWnd() {
  LeaveClipboardChain();
  TForm::DestroyWnd();
}

void TqvPopupToolBar::LeaveClipboardChain() {
  if (!FInClipboardChain) return;
  FInClipboardChain = false;
  ChangeClipboardChain(HandleOrNull(), FNextViewer);
  FNextViewer = nullptr;
}

// --- showing and placing ---------------------------------------------------------------------

void TqvPopupToolBar::PlaceBeside(TPoint P, TSize EditorSize) {
  TRect work = GetMonitorWorkArea(P);
  int w = Width(), h = Height();
  int x = P.X, y = P.Y;
  // The toolbar goes to the aligned side and flips when it does not fit. Example: ptaBottom with
  // the editor at y=700, 20 high, a 30-high toolbar and a work area ending at 740 gives y=720.
  // Since 750 > 740, the toolbar moves to y=670, above the editor.
  switch (FAlignment) {
    case ptaLeft:
      x = P.X - w;
      if (x < work.Left) x = P.X + EditorSize.cx;
      break;
    case ptaRight:
      x = P.X + EditorSize.cx;
      if (x + w > work.Right) x = P.X - w;
      break;
    case ptaTop:
      y = P.Y - h;
      if (y < work.Top) y = P.Y + EditorSize.cy;
      break;
    case ptaBottom:
      y = P.Y + EditorSize.cy;
      if (y + h > work.Bottom) y = P.Y - h;
      break;
  }
  // The toolbar is then clamped into the monitor's work area on both axes, the left and top edges
  // winning when it is larger than the area.
  x = std::max(std::min(x, work.Right - w), work.Left);
  y = std::max(std::min(y, work.Bottom - h), work.Top);
  SetBounds(x, y, w, h);
}

void TqvPopupToolBar::HideToolbar() {
  if (HandleAllocated()) ShowWindow(HandleOrNull(), SW_HIDE);
}

void TqvPopupToolBar::ShowToolbar() {
  // Nothing is shown when settings hide the toolbar or the user closed it.
  if (!FToolbarVisible || FClosedByUser) return;
  HWND window = Handle();
  // WM_NCACTIVATE draws the caption as active, though SW_SHOWNOACTIVATE leaves focus where it is.
  // The toolbar is made topmost without moving, sizing or activating it.
  SendMessage(window, WM_NCACTIVATE, 1, 0);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// --- layout ------------------------------------------------------------------------------------

int TqvPopupToolBar::ButtonHeight() {
  // Only vertical toolbars with captions grow taller: the height of "Wg" plus 9, at least 22.
  if (!FShowCaptions || !IsVertical(FAlignment)) return MinButtonHeight;
  return std::max(TextExtentIn(Font(), "Wg").cy + 9, MinButtonHeight);
}

int TqvPopupToolBar::WidestCaption(bool Vertical) {
  // Returns 0 unless captions show on a vertical toolbar, so buttons are then h+1 wide. Only
  // buttons in the button set are measured.
  if (!Vertical || !FShowCaptions) return 0;
  int widest = 0;
  for (TSpeedButton* button : FButtons)
    if (FButtonSet.Contains(TqvPopupToolBarButton(button->Tag())))
      widest = std::max(widest, TextExtentIn(Font(), button->Caption()).cx);
  return widest;
}

void TqvPopupToolBar::UpdateLayout() {
  bool vertical = IsVertical(FAlignment);
  bool captions = FShowCaptions && vertical;
  for (TSpeedButton* button : FButtons) {
    auto command = TqvGraphicCommand(button->Tag());
    std::string caption = command == gcCustom ? FCustomButtonCaption : GraphicCommandText(command).Caption;
    button->SetCaption(captions ? caption : std::string());
  }
  int h = ButtonHeight();
  // Example, vertical: h=22 and a widest caption of 60 give b=83; four shown buttons make an 83x88
  // client. Example, horizontal: b=23, and four buttons make a 92x22 client.
  int b = h + 1 + WidestCaption(vertical);
  int shown = 0;
  for (TSpeedButton* button : FButtons) {
    bool visible = FButtonSet.Contains(TqvPopupToolBarButton(button->Tag()));
    button->SetVisible(visible);
    if (!visible) continue;
    if (vertical) button->SetBounds(0, shown * h, b, h);
    else button->SetBounds(shown * b, 0, b, h);
    ++shown;
  }
  SetClientWidth(vertical ? b : b * shown);
  SetClientHeight(vertical ? h * shown : h);
  UpdateButtons();
}

void TqvPopupToolBar::EnableCommand(TqvPopupToolBarButton Index, bool Enabled) {
  FButtons[Index]->SetEnabled(Enabled);
  // The menu follows only when IsPopupMenu is set and a menu exists. The custom command has no
  // menu item. The position check skips a menu with fewer items.
  if (!FIsPopupMenu || !FPopupMenu || Index == ptbCustom) return;
  int position = MenuPosition[Index];
  if (position < FPopupMenu->Items()->Count()) FPopupMenu->Items()->Items(position)->SetEnabled(Enabled);
}

void TqvPopupToolBar::UpdateButtons() {
  // Cut and Delete need a picture and write access, Copy and Save a picture, Load write access,
  // and Paste write access plus a picture on the clipboard. Custom is always enabled.
  bool picture = !FPictureEmpty;
  bool writable = !FReadOnly;
  EnableCommand(ptbCut, picture && writable);
  EnableCommand(ptbCopy, picture);
  EnableCommand(ptbPaste, writable && ClipboardHasPictureFormat(FClipboardFormat));
  EnableCommand(ptbDelete, picture && writable);
  EnableCommand(ptbLoad, writable);
  EnableCommand(ptbSave, picture);
  EnableCommand(ptbCustom, true);
}

// --- settings ----------------------------------------------------------------------------------

void TqvPopupToolBar::SetAlignment(TqvPopupToolBarAlignment Value) {
  if (FAlignment == Value) return;
  FAlignment = Value;
  UpdateLayout();
}

void TqvPopupToolBar::SetButtons(TqvPopupToolBarButtons Value) {
  if (FButtonSet == Value) return;
  FButtonSet = Value;
  UpdateLayout();
}

void TqvPopupToolBar::SetCustomButtonCaption(const std::string& Value) {
  if (FCustomButtonCaption == Value) return;
  FCustomButtonCaption = Value;
  UpdateLayout();
}

void TqvPopupToolBar::SetCustomButtonGlyph(TBitmap* Value) {
  TSpeedButton* button = FButtons[ptbCustom];
  // A null or empty glyph gives the default glyph instead.
  if (Value && !Value->Empty()) button->SetGlyph(Value);
  else FillDefaultGlyph(button->Glyph());
}

void TqvPopupToolBar::SetShowCaptions(bool Value) {
  if (FShowCaptions == Value) return;
  FShowCaptions = Value;
  UpdateLayout();
}

// --- messages ----------------------------------------------------------------------------------

void TqvPopupToolBar::ButtonClick(TObject* Sender) {
  auto* button = static_cast<TSpeedButton*>(Sender);
  // The handler receives the command index taken from the button's Tag.
  if (OnButtonClick) OnButtonClick(this, int(button->Tag()));
}

void TqvPopupToolBar::WMChangeCBChain(TMessage& Message) {
  HWND removed = HandleFromParam<HWND>(Message.WParam);
  HWND next = HandleFromParam<HWND>(uintptr_t(Message.LParam));
  // When the removed window is the next viewer, its successor takes its place; otherwise the
  // notice is passed on down the chain.
  if (removed == FNextViewer) FNextViewer = next;
  else if (FNextViewer) SendMessage(FNextViewer, WM_CHANGECBCHAIN, Message.WParam, Message.LParam);
}

void TqvPopupToolBar::WMDrawClipboard(TMessage& Message) {
  // A clipboard change can change whether Paste is enabled; the notice is then passed to the next
  // viewer.
  UpdateButtons();
  if (FNextViewer) SendMessage(FNextViewer, WM_DRAWCLIPBOARD, Message.WParam, Message.LParam);
}

// The owning form's caption stays active while the tool window is used.
void TqvPopupToolBar::WMActivate(TMessage& Message) {
  TForm::WMActivate(Message);
  auto* editor = dynamic_cast<TControl*>(Owner());
  if (TCustomForm* form = editor ? GetParentForm(editor) : nullptr; form && form->HandleAllocated())
    SendMessage(form->HandleOrNull(), WM_NCACTIVATE, 1, 0);
  UpdateButtons();
}

void TqvPopupToolBar::WMClose(TMessage& Message) {
  // Closing only hides the window. FClosedByUser keeps ShowToolbar from showing it again.
  FClosedByUser = true;
  HideToolbar();
}

void TqvPopupToolBar::WMKillFocus(TMessage& Message) {
  HWND to = HandleFromParam<HWND>(Message.WParam);
  // Focus moving to the editor window keeps the toolbar visible; focus moving anywhere else, or
  // nowhere, hides it.
  if (!to || to != FEditorWindow) HideToolbar();
}

void TqvPopupToolBar::Dispatch(TMessage& Message) {
  switch (Message.Msg) {
    case WM_CHANGECBCHAIN: WMChangeCBChain(Message); return;
    case WM_DRAWCLIPBOARD: WMDrawClipboard(Message); return;
    // Clicks do not activate the toolbar, so activation stays with the editor's form.
    case WM_MOUSEACTIVATE: Message.Result = MA_NOACTIVATE; return;
    // Leaving the chain happens before the form handles WM_NCDESTROY. Both this and WM_KILLFOCUS
    // then fall through to TForm::Dispatch.
    case WM_NCDESTROY: LeaveClipboardChain(); break;
    case WM_KILLFOCUS: WMKillFocus(Message); break;
  }
  TForm::Dispatch(Message);
}
