#pragma once
// TqvInplaceGraphicEdit: shows a picture in a cell and edits it with the
// clipboard and picture files, through a context menu or a small floating
// tool window (TqvPopupToolBar). The value travels as a picture held as
// text (editors/pictures/picture_text.h); the editor hands its graphic on as a
// typed graphic reference, never as a number.
// Unit qvExEdtr.

#include "editors/framework/container.h"
#include "editors/pictures/picture_editing.h"
#include "editors/pictures/tool_window.h"
#include "platform/gfx/graphic.h"

class TPicture;

using TqvGraphicEditAssignPictureEvent = TEvent<void(TObject* Sender, TPicture*& Picture)>;
using TqvGraphicEditGetGraphicClassEvent = TEvent<void(TObject* Sender, TGraphicClass& GraphicClass)>;

class TqvGraphicEditViewData : public TqvEditViewData {
public:
  bool Center = true;
  TPicture* Picture = nullptr;  // not owned
  bool QuickDraw = false;
  // A selected cell is dithered with this colour; clNone: not selected.
  TColor DitherColor = clNone;
  bool Stretch = false;
  TBitmap* BufferBitmap = nullptr;  // not owned
};

class TqvGraphicEditClass : public TqvInplaceEditClass {
public:
  using TqvInplaceEditClass::TqvInplaceEditClass;

  std::unique_ptr<TqvEditViewData> CreateViewData() const override;
  // An empty picture does not size the cell to itself.
  void CalculateViewInfo(TqvEditViewData& ViewData, bool AutoHeight, TqvEditViewInfo& Info) const override;
  bool PaintContent(HDC DC, const TRect& R, bool FromWindow, TqvEditViewData& ViewData) const override;
  // (0, 0, picture width, picture height); empty for an empty picture.
  TRect FixedContentRect(TqvEditViewData& ViewData) const override;
};

// Where a picture of the given size is drawn in Area: stretched, it fits
// with its proportions at the area's top-left; else it keeps its size at
// the top-left, or centred in the area with Center.
TRect GraphicDrawRect(const TRect& Area, int PictureWidth, int PictureHeight, bool Stretch, bool Center);

class TqvInplaceGraphicEdit : public TqvInplaceEdit {
  DECLARE_CLASS(TqvInplaceGraphicEdit, TqvInplaceEdit)
public:
  explicit TqvInplaceGraphicEdit(TComponent* AOwner) : TqvInplaceGraphicEdit(AOwner, StaticEditorClass()) {}
  ~TqvInplaceGraphicEdit() override;
  static const TqvInplaceEditClass& StaticEditorClass();

  bool Center() const { return FCenter; }
  void SetCenter(bool Value);
  // What Paste accepts; the picture format by default.
  UINT ClipboardFormat() const { return FClipboardFormat; }
  void SetClipboardFormat(UINT Value) { FClipboardFormat = Value; }
  // The picture dialogs' filter when not empty.
  const std::string& CustomFilter() const { return FCustomFilter; }
  void SetCustomFilter(const std::string& Value) { FCustomFilter = Value; }
  // The tool window shows on a double click; off, whenever the editor
  // takes the focus.
  bool DblClickActivate() const { return FDblClickActivate; }
  void SetDblClickActivate(bool Value) { FDblClickActivate = Value; }
  TqvGraphicEditTransparency GraphicTransparency() const { return FGraphicTransparency; }
  void SetGraphicTransparency(TqvGraphicEditTransparency Value);
  TPicture* Picture() const { return FPicture.get(); }
  void SetPicture(TPicture* Value);
  TqvPopupToolBar* ToolBar() const { return FToolBar; }
  TqvPopupToolBarWindow* PopupToolBar() const { return FPopupToolBar.get(); }
  void SetPopupToolBar(TqvPopupToolBarWindow* Value);
  bool PopupToolbarPosStored() const { return FPopupToolbarPosStored; }
  void SetPopupToolbarPosStored(bool Value);
  // A bitmap ignores its palette when drawn.
  bool QuickDraw() const { return FQuickDraw; }
  void SetQuickDraw(bool Value) { FQuickDraw = Value; }
  bool Stretch() const { return FStretch; }
  void SetStretch(bool Value);

  // The value: "" clears the picture, any other value is a picture held as
  // text; Modified is kept. A damaged picture raises EInvalidGraphic and
  // leaves the picture as it was.
  void AssignEditValue(const TVariant& Value) override;
  void FetchEditValue(TVariant& Value) override;
  // A typed reference to the picture's graphic (to nothing for none).
  void FetchTextValue(TVariant& Value) override;
  std::unique_ptr<TqvEditViewData> BuildViewData() override;
  bool IsFocused() override;

  // The commands.
  void CopyToClipboard();
  void CutToClipboard();
  void PasteFromClipboard();
  void ClearPicture();
  void LoadPicture();
  void SavePicture();
  void CustomClick();
  // 0 cut, 1 copy, 2 paste, 3 delete, 4 load, 5 save, 6 custom; the tool
  // window is laid out again after it.
  void ToolbarCommand(TObject* Sender, int Index);

  // The tool window's or the menu's settings taken from PopupToolBar.
  void PrepareToolbar();
  void ShowPopupToolbar();
  // The context menu of the commands, made by PrepareToolbar.
  TPopupMenu* CommandMenu() const { return FCommandMenu.get(); }

  TqvGraphicEditAssignPictureEvent OnAssignPicture;
  TNotifyEvent OnCustomClick;
  TqvGraphicEditGetGraphicClassEvent OnGetGraphicClass;

protected:
  TqvInplaceGraphicEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  void DoAssignPicture(TPicture*& APicture);
  // OnGetGraphicClass's answer; none leaves the choice to the bytes.
  TGraphicClass GetGraphicClass();
  void PictureChanged(TObject* Sender);

  void HandleFocusGot() override;
  void HandleFocusLost(TMessage& Message) override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void WMContextMenu(TMessage& Message) override;
  void Dispatch(TMessage& Message) override;

private:
  void BuildCommandMenu();
  void RefreshCommandMenu();
  // The top-left of the editor's window rectangle, its border included.
  TPoint WindowTopLeft();

  bool FCenter = true;
  UINT FClipboardFormat;
  std::string FCustomFilter;
  bool FDblClickActivate = true;
  TqvGraphicEditTransparency FGraphicTransparency = gtDefault;
  bool FInternalUpdate = false;
  TOwned<TPicture> FPicture;
  TqvPopupToolBar* FToolBar = nullptr;  // owned as a component
  bool FQuickDraw = false;
  TPoint FLastToolbarPos{-10000, -10000};
  bool FStretch = false;
  TOwned<TBitmap> FBufferBitmap;
  TOwned<TqvPopupToolBarWindow> FPopupToolBar;
  TPoint FStoredToolbarPos{-10000, -10000};
  bool FPopupToolbarPosStored = true;
  TOwned<TPopupMenu> FCommandMenu;
};
