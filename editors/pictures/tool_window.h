#pragma once
// The graphic editor's tool window: a small floating window of flat speed
// buttons for cut, copy, paste, delete, load, save and one custom command,
// placed beside the editor, never taking the activation, and watching the
// clipboard so Paste is enabled only while the clipboard holds a picture.
// TqvPopupToolBarWindow holds its settings, which the editor copies in.
// Unit qvExEdtr.

#include <array>
#include <string>

#include "editors/framework/lazy_bitmap.h"
#include "editors/framework/settings_table.h"
#include "platform/controls/form.h"
#include "platform/core/set.h"

class TPopupMenu;
class TSpeedButton;
class TqvInplaceGraphicEdit;

enum TqvPopupToolBarButton { ptbCut, ptbCopy, ptbPaste, ptbDelete, ptbLoad, ptbSave, ptbCustom };
using TqvPopupToolBarButtons = TSet<TqvPopupToolBarButton>;
enum TqvPopupToolBarAlignment { ptaLeft, ptaRight, ptaTop, ptaBottom };

constexpr TqvPopupToolBarButtons DefaultToolBarButtons{ptbCut, ptbCopy, ptbPaste, ptbDelete, ptbLoad, ptbSave};
constexpr int ToolBarCommandCount = ptbCustom + 1;
extern const TEnumInfo PopupToolBarAlignmentInfo;
extern const TEnumInfo PopupToolBarButtonInfo;

// The settings of an editor's tool window.
class TqvPopupToolBarWindow : public TPersistent {
  DECLARE_CLASS(TqvPopupToolBarWindow, TPersistent)
public:
  explicit TqvPopupToolBarWindow(TqvInplaceGraphicEdit* Editor = nullptr);
  using TSettings = TqvSettingsTable<TqvPopupToolBarWindow>;
  static const TSettings& Settings();
  // Copies the seven settings.
  void Assign(TPersistent* Source) override;

  TqvInplaceGraphicEdit* GraphicEdit() const { return FEditor; }
  TqvPopupToolBarAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TqvPopupToolBarAlignment Value) { FAlignment = Value; }
  TqvPopupToolBarButtons Buttons() const { return FButtons; }
  void SetButtons(TqvPopupToolBarButtons Value) { FButtons = Value; }
  const std::string& CustomButtonCaption() const { return FCustomButtonCaption; }
  void SetCustomButtonCaption(const std::string& Value) { FCustomButtonCaption = Value; }
  // Never null: the bitmap is made on first read.
  TBitmap* CustomButtonGlyph() const { return FCustomButtonGlyph.Get(); }
  void SetCustomButtonGlyph(TBitmap* Value) { FCustomButtonGlyph.Set(Value); }
  bool HasCustomButtonGlyph() const { return FCustomButtonGlyph.HasImage(); }
  // The commands go to a context menu instead of the tool window.
  bool IsPopupMenu() const { return FIsPopupMenu; }
  void SetIsPopupMenu(bool Value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool Value) { FShowCaptions = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }

private:
  TqvInplaceGraphicEdit* FEditor;
  TqvPopupToolBarAlignment FAlignment{};
  TqvPopupToolBarButtons FButtons;
  std::string FCustomButtonCaption;
  TqvLazyBitmap FCustomButtonGlyph;
  bool FIsPopupMenu{};
  bool FShowCaptions{};
  bool FVisible{};
};

using TqvToolBarClickEvent = TEvent<void(TObject* Sender, int Index)>;

class TqvPopupToolBar : public TForm {
  DECLARE_CLASS(TqvPopupToolBar, TForm)
public:
  explicit TqvPopupToolBar(TComponent* AOwner);
  ~TqvPopupToolBar() override;

  // Beside the editor at screen point P, of the editor's size, by Alignment,
  // inside the work area there; the window keeps its size.
  void PlaceBeside(TPoint P, TSize EditorSize);
  void HideToolbar();
  // Only when Visible and not closed by the user; shown without taking the
  // activation, on top.
  void ShowToolbar();
  // Sizes the window to the buttons shown and refreshes their states.
  void UpdateLayout();
  // Enabled states from the picture, the read-only flag and the clipboard;
  // the popup menu's items take the same ones.
  void UpdateButtons();

  TSpeedButton* Button(TqvPopupToolBarButton Index) const { return FButtons[Index]; }
  TqvPopupToolBarAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TqvPopupToolBarAlignment Value);
  TqvPopupToolBarButtons Buttons() const { return FButtonSet; }
  void SetButtons(TqvPopupToolBarButtons Value);
  const std::string& CustomButtonCaption() const { return FCustomButtonCaption; }
  void SetCustomButtonCaption(const std::string& Value);
  void SetCustomButtonGlyph(TBitmap* Value);
  bool ShowCaptions() const { return FShowCaptions; }
  void SetShowCaptions(bool Value);
  // Whether the settings let it show; it stays hidden otherwise.
  bool ToolbarVisible() const { return FToolbarVisible; }
  void SetToolbarVisible(bool Value) { FToolbarVisible = Value; }
  bool ClosedByUser() const { return FClosedByUser; }
  void SetClosedByUser(bool Value) { FClosedByUser = Value; }
  UINT ClipboardFormat() const { return FClipboardFormat; }
  void SetClipboardFormat(UINT Value) { FClipboardFormat = Value; }
  bool PictureEmpty() const { return FPictureEmpty; }
  void SetPictureEmpty(bool Value) { FPictureEmpty = Value; }
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // The editor's context menu, whose items follow the buttons' states.
  TPopupMenu* PopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value) { FPopupMenu = Value; }
  bool IsPopupMenu() const { return FIsPopupMenu; }
  void SetIsPopupMenu(bool Value) { FIsPopupMenu = Value; }
  // The editor, whose window keeps the tool window up when it takes the focus.
  HWND EditorWindow() const { return FEditorWindow; }
  void SetEditorWindow(HWND Value) { FEditorWindow = Value; }
  bool InClipboardChain() const { return FInClipboardChain; }

  TqvToolBarClickEvent OnButtonClick;

  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WMActivate(TMessage& Message) override;
  void WMClose(TMessage& Message) override;
  // The form's own showing logic is not used: ShowToolbar shows it.
  void CMShowingChanged(TMessage& Message) override {}

private:
  void ButtonClick(TObject* Sender);
  void LeaveClipboardChain();
  void WMChangeCBChain(TMessage& Message);
  void WMDrawClipboard(TMessage& Message);
  void WMKillFocus(TMessage& Message);
  int ButtonHeight();
  int WidestCaption(bool Vertical);
  void EnableCommand(TqvPopupToolBarButton Index, bool Enabled);

  std::array<TSpeedButton*, ToolBarCommandCount> FButtons{};
  TqvPopupToolBarAlignment FAlignment = ptaRight;
  TqvPopupToolBarButtons FButtonSet = DefaultToolBarButtons;
  std::string FCustomButtonCaption;
  bool FShowCaptions = true;
  bool FToolbarVisible = true;
  bool FClosedByUser = false;
  UINT FClipboardFormat = 0;
  bool FPictureEmpty = true;
  bool FReadOnly = false;
  TPopupMenu* FPopupMenu = nullptr;
  bool FIsPopupMenu = false;
  HWND FEditorWindow = nullptr;
  HWND FNextViewer = nullptr;
  bool FInClipboardChain = false;
};
