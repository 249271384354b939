#pragma once
// The text editor: the in-place editor for plain text on the text-edit
// window's "RichEdit20A" class, and the base of the editors that type text
// (mask, memo, drop-down). The container's font, colours, margins and
// read-only state are pushed into the window; typed text follows CharCase.
//
// A subclass whose class has no text window (HasTextWindow false) gets a
// plain "<Class>NoEdit" window instead. Every request that would go to the
// text-edit window then works on fields of the editor: Modified, the
// read-only state and the selection, so such an editor still reports a
// change of its value.
// Unit qvEditor.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "editors/framework/container.h"
#include "editors/framework/settings_table.h"
#include "platform/controls/menus/popup_menu.h"

class TTextEditModel;

class TqvInplaceTextEditClass : public TqvInplaceEditClass {
public:
  using TqvInplaceEditClass::TqvInplaceEditClass;

  std::unique_ptr<TqvEditViewData> CreateViewData() const override;
  // Idle cells and windowless editors: the text as the window would show
  // it (char case, password masking, margins, alignment), or its measure
  // with MeasureOnly. Paints nothing for a text-window class from its window.
  bool PaintContent(HDC DC, const TRect& R, bool FromWindow, TqvEditViewData& ViewData) const override;

  // The rectangle the text takes inside R: in by 1, the selection bar and
  // the text offsets, one pixel short at the right of a right-aligned text.
  static TRect TextRect(const TRect& R, const TqvTextEditViewData& ViewData);
  static TRect TextRect(TRect R, bool SelectionBar, const TRect& Offsets, TAlignment Alignment);
  // The DrawCellText flags of a text cell.
  static unsigned TextFlags(const TqvTextEditViewData& ViewData);
};

// The commands of the editor's context menu, kept in each item's Tag.
enum TqvTextEditCommand : int {
  tecUndo = -1, tecRedo = -2, tecCut = -3, tecCopy = -4, tecPaste = -5, tecDelete = -6, tecSelectAll = -7,
  tecSeparator = 2147483647
};

class TqvInplaceTextEdit : public TqvInplaceEdit {
  DECLARE_CLASS(TqvInplaceTextEdit, TqvInplaceEdit)
public:
  explicit TqvInplaceTextEdit(TComponent* AOwner) : TqvInplaceTextEdit(AOwner, StaticEditorClass()) {}
  ~TqvInplaceTextEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();
  using TSettings = TqvSettingsTable<TqvInplaceTextEdit>;
  static const TSettings& Settings();

  bool AutoSelect() const { return FAutoSelect; }
  void SetAutoSelect(bool Value) { FAutoSelect = Value; }
  TEditCharCase CharCase() const { return FCharCase; }
  void SetCharCase(TEditCharCase Value);
  // Characters; 0 leaves the window's own limit.
  int MaxLength() const { return FMaxLength; }
  void SetMaxLength(int Value);
  char32_t PasswordChar() const { return FPasswordChar; }
  void SetPasswordChar(char32_t Value);
  bool SelectionBar() const { return FSelectionBar; }
  void SetSelectionBar(bool Value);

  // Selection and text, in characters.
  // The selection's ends, asked of the window once.
  void GetSelection(int& Start, int& Stop);
  virtual int GetSelStart();
  virtual int GetSelLength();
  virtual std::string GetSelText();
  virtual void SetSelStart(int Value);
  virtual void SetSelLength(int Value);
  // Copies at most BufSize characters of the selected text; answers how many.
  virtual int GetSelTextBuf(std::string& Buffer, int BufSize);
  int GetTextLength();
  void ClearUndoBuffer();
  // Sets the window text to the empty string.
  void ResetWindowText();

  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void ClearSelection();
  void Undo();
  void Redo();

  void AssignEditValue(const TVariant& Value) override;
  bool GetModified() override;
  void SetModified(bool Value) override;
  void RestoreDefaultValues() override;
  void SelectAllText() override;
  void CaretToEnd() override;
  bool HasTextWindow() override { return true; }
  std::unique_ptr<TqvEditViewData> BuildViewData() override;

  // The context menu, made on first use; EnableContextMenuItems fits its
  // items to the present text and selection.
  TPopupMenu* ContextMenu();
  void EnableContextMenuItems();
  void ExecuteCommand(TqvTextEditCommand Command);

  TNotifyEvent OnSelectionChange;

protected:
  TqvInplaceTextEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  // Converts the text by CharCase, keeping the selection and Modified.
  virtual void ApplyCharCaseToText();
  virtual void ApplyMaxLength(int Value);
  // Whether masked text forbids dragging into and out of the window.
  virtual bool UsesOleCallback() { return false; }
  virtual void SelectionChanged();
  virtual void StoreMaxLength(int Value);
  virtual int DefaultMaxLength() { return 0; }
  void ApplyReadOnly(bool Value) override;

  // A text-edit window stands behind this editor now.
  bool UsesTextWindow() { return HasTextWindow() && HandleAllocated(); }
  LRESULT SendToWindow(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  // The text and selection of the window standing behind this editor, read
  // with no message; null when there is none.
  const TTextEditModel* WindowModel();
  // The text changed: char case, then OnChange unless the editor changed it.
  void TextChanged();
  // How many changes of the text the editor was told of.
  uint64_t TextChanges() const { return FTextChanges; }

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void Loaded() override;
  void WndProc(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;
  void DefaultHandler(TMessage& Message) override;
  void CMEnter(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void WMSize(TMessage& Message) override;

  void WMContextMenu(TMessage& Message) override;

private:
  TPoint ContextMenuPoint(TPoint ScreenPoint);
  void ReleaseCaptureAfterPress(const TMessage& Message, bool HadFocus);
  void ApplyDefaultCharFormat();
  void ApplyFormatRect();
  void SetBackgroundColor();
  void KeepSelection(int Start, int Length);

  bool FAutoSelect{};
  TEditCharCase FCharCase{};
  bool FCharCaseChanging = false;
  bool FCreating = false;
  TOwned<TPopupMenu> FContextMenu;
  int FMaxLength{};
  char32_t FPasswordChar{};
  bool FSelectionBar{};
  // The selection of an editor without a text window.
  int FSelStart = 0;
  int FSelLength = 0;
  uint64_t FTextChanges = 0;
};

// The width the text-edit window keeps free at the left for a selection bar.
constexpr int SelectionBarWidth = 8;

// Gives a text-edit window's default characters the colour of a font:
// the automatic colour for the window-text and default colours.
void SetDefaultTextColor(HWND Window, TColor Color);

// Text and typed characters converted by a char case.
std::string ApplyCharCase(const std::string& Text, TEditCharCase Case);
char32_t ApplyCharCase(char32_t Ch, TEditCharCase Case);

// The captions of the context menu from the string table, in command order
// (Undo first); loaded at the unit's start-up.
const std::string& TextEditCommandCaption(TqvTextEditCommand Command);

// The text editor's context menu (Undo, Redo, the clipboard commands and
// Select All, each tagged with its command), which the blob popup's memo
// offers too. A click runs Execute with the item's command.
TPopupMenu* CreateTextEditMenu(std::function<void(TqvTextEditCommand)> Execute);
// What the menu's items are enabled by.
struct TqvTextEditMenuState {
  bool CanUndo = false;
  bool CanRedo = false;
  bool Selected = false;
  bool Writable = false;
  bool CanPaste = false;
  // Secret text never reaches the clipboard.
  bool Secret = false;
  bool AllSelected = false;
};
void EnableTextEditMenu(TPopupMenu* Menu, const TqvTextEditMenuState& State);
