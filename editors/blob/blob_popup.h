#pragma once
// TCustomqvBlobPopup: the sizeable drop-down window of the blob editor. In
// memo mode the window itself is a text-edit window in plain-text mode; in
// picture mode it paints a picture. Under (or over) the content it draws a
// row of buttons in its non-client area (OK and Cancel, or Close when
// read-only), and with Sizeable a size grip and sizing edges on the sides
// away from its editor. It tells its editor through three handlers: accept,
// change and resize.
//
// Which keys keep the content: Enter (Ctrl+Enter in a memo that wants
// returns), Alt+O and the OK button accept. Escape, Alt+C and the Cancel
// or Close button discard. Every other way of closing (focus loss, Tab,
// F4, Alt+Up and Alt+Down) accepts a modified content with AlwaysSaveText
// and discards it without.
// Unit qvExEdtr.

#include <string>

#include "editors/framework/popup_control.h"
#include "editors/framework/dropdown_header.h"
#include "editors/pictures/picture_editing.h"
#include "platform/controls/edit.h"
#include "platform/controls/memo.h"

class TBitmap;
class TPicture;
class TPopupMenu;
struct TScrollAxis;

enum TqvBlobPopupKind : uint8_t { bpkMemo, bpkPicture };

// The popup's buttons, their order in the row from left to right.
enum TqvBlobPopupButton { bpbOK, bpbCancel, bpbClose, bpbCount };

// The button row's measures in the popup's font.
struct TqvBlobPopupMetrics {
  int TopMargin = 0;
  int SideMargin = 0;
  int VerticalGap = 0;
  int ButtonGap = 0;
  int ButtonHeight = 0;
  int ButtonWidth = 0;
  int AreaHeight = 0;
  TSize MinTrackSize;
};

// The memo's settings, which its editor keeps for it between drop-downs.
struct TqvBlobMemoOptions {
  TEditCharCase CharCase = ecNormal;
  bool HideScrollBars = true;
  // Characters; 0 leaves the window's own limit.
  int MaxLength = 0;
  TScrollStyle ScrollBars = ssNone;
  bool SelectionBar = true;
  // Off, Enter accepts; on, Enter breaks the line and Ctrl+Enter accepts.
  bool WantReturns = true;
  // Off, Tab closes the popup and moves on in the container.
  bool WantTabs = true;
  bool WordWrap = true;

  // Whether a window made for these options serves Other too.
  bool SameWindowAs(const TqvBlobMemoOptions& Other) const;
};

using TqvBlobPopupResizeEvent = TEvent<void(TObject* Sender, int Width, int Height)>;

class TCustomqvBlobPopup : public TqvInplacePopupControl {
  DECLARE_CLASS(TCustomqvBlobPopup, TqvInplacePopupControl)
public:
  explicit TCustomqvBlobPopup(TComponent* AOwner);
  ~TCustomqvBlobPopup() override;

  TqvBlobPopupKind Kind() const { return FKind; }
  void SetKind(TqvBlobPopupKind Value);
  bool ReadOnly() const { return FReadOnly; }
  // Read-only shows Close alone, otherwise OK and Cancel.
  void SetReadOnly(bool Value);
  bool Sizeable() const { return FSizeable; }
  void SetSizeable(bool Value);
  bool AlwaysSaveText() const { return FAlwaysSaveText; }
  void SetAlwaysSaveText(bool Value) { FAlwaysSaveText = Value; }
  int GripCorner() const { return FGripCorner; }
  bool ButtonShown(TqvBlobPopupButton Button) const { return FButtons & (1u << Button); }
  // Whether accept or cancel already ran since the popup was shown.
  bool Done() const { return FDone; }
  void ResetDone() { FDone = false; }

  const TqvBlobMemoOptions& Memo() const { return FMemo; }
  // Makes the window again when its shape changes.
  void SetMemo(const TqvBlobMemoOptions& Value);
  // The picture is fitted into the window, and the window sized after it.
  bool PictureAutoSize() const { return FPictureAutoSize; }
  void SetPictureAutoSize(bool Value);

  // What the picture's Paste takes; the picture format by default.
  UINT ClipboardFormat() const { return FClipboardFormat; }
  void SetClipboardFormat(UINT Value) { FClipboardFormat = Value; }
  // Forced on the picture's graphic; no change of the user's.
  TqvGraphicEditTransparency PictureTransparency() const { return FPictureTransparency; }
  void SetPictureTransparency(TqvGraphicEditTransparency Value);
  // The filter of the picture dialogs when not empty.
  const std::string& PictureFilter() const { return FPictureFilter; }
  void SetPictureFilter(const std::string& Value) { FPictureFilter = Value; }
  // Whether the picture has a context menu, and whether it offers Load and
  // Save; the memo's menu is always there.
  bool ShowPicturePopup() const { return FShowPicturePopup; }
  void SetShowPicturePopup(bool Value) { FShowPicturePopup = Value; }
  bool ShowExPopupItems() const { return FShowExPopupItems; }
  void SetShowExPopupItems(bool Value) { FShowExPopupItems = Value; }

  // The memo text: the window's while it stands, else the one kept.
  std::string MemoText();
  void SetMemoText(const std::string& Value);
  // The picture mode's content, made on first use.
  TPicture* Picture();
  bool HasGraphic();
  bool GetModified();
  void SetModified(bool Value);
  int GetSelStart();
  int GetSelLength();
  std::string GetSelText();
  void SetSelStart(int Value);
  void SetSelLength(int Value);
  bool CanUndo();
  bool CanRedo();

  // The commands of the context menu and the clipboard keys. Those that
  // change the picture need the editor's leave to edit; a damaged picture
  // or file closes the popup and raises, leaving the picture as it was.
  void CopyContent();
  void CutContent();
  void PasteContent();
  void ClearPicture();
  // Through the picture dialogs (PictureFilter when set); the popup stays
  // open meanwhile and has the focus again afterwards.
  void LoadPicture();
  void SavePicture();
  bool CanPaste();
  // The context menu as last shown; null before.
  TPopupMenu* ContextMenu() const { return FContextMenu.get(); }
  // Where a picture larger than the window is scrolled to.
  TPoint ScrollPosition() const { return FScrollPosition; }

  TqvBlobPopupMetrics Metrics();
  // Where a shown button stands, in window coordinates.
  TRect ButtonBounds(TqvBlobPopupButton Button) { return ButtonRect(ButtonArea(), Metrics(), Button); }
  // Sizes the popup for a content of Width x Height (frame and buttons
  // included) and places it at P, the editor's bottom-left on the screen,
  // or above or left of the editor where the work area has more room; the
  // grip goes to the corner away from the editor.
  void SetPopupBounds(TPoint P, int Width, int Height);

  void ClosePopup(bool Accept) override;
  void ShowPopup() override;
  // 0 accepts, 1 cancels, 2 closes a read-only popup.
  virtual void CloseWithResult(int Result);

  TNotifyEvent OnAccept;
  TNotifyEvent OnChange;
  TqvBlobPopupResizeEvent OnResized;

  void Dispatch(TMessage& Message) override;

protected:
  virtual void Change();
  virtual void ApplyCharCase();
  virtual void DoResized();
  virtual void DoAccept();

  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void WMContextMenu(TMessage& Message) override;
  void WMKillFocus(TMessage& Message) override;

private:
  bool IsMemo() const { return FKind == bpkMemo; }
  bool MemoWindow() { return IsMemo() && HandleAllocated(); }
  LRESULT SendToMemo(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0);
  void ChangeAndRecreate(bool& Field, bool Value);
  void ApplyMemoSettings();
  void ApplyDefaultCharFormat();
  void PictureChanged(TObject* Sender);
  void RedrawFrame();
  bool CloseKey(WORD Key, TShiftState Shift);
  void CloseByAccelerator(int Result);
  bool IsAccelerator(WORD Key, TqvBlobPopupButton Button) const;
  bool ClipboardKey(WORD Key, TShiftState Shift);

  // Commands and the context menu (editors/blob/blob_popup_commands.cpp).
  bool EditorAllowsEdit();
  bool HasSelection();
  bool WholeTextSelected();
  void PastePicture();
  void LoadPictureFile(const std::string& FileName);
  template <typename Choose>
  bool RunDialog(Choose Choice);
  void BuildPictureMenu();
  void BuildMemoMenu();
  void RunPictureCommand(int Command);
  void RunMemoCommand(int Command);
  bool PopupMenuIsOffered();

  // Picture painting and scrolling (editors/blob/blob_popup_picture.cpp).
  TSize PictureSize();
  TSize ClientSize();
  void UpdateScrollBars();
  void ClampScrollPosition();
  void WMScroll(TMessage& Message, int Bar);
  void ScrollTo(int Bar, const TScrollAxis& Axis, int Position);
  void ReleaseCaptureWhenUnfocused(TMessage& Message);

  // Non-client area (editors/blob/blob_popup_frame.cpp).
  int FrameWidth() const;
  bool ButtonsAtBottom() const { return IsBottomCorner(FGripCorner); }
  // The button row inside the frame, in window coordinates.
  TRect ButtonArea();
  TRect ButtonRect(const TRect& Area, const TqvBlobPopupMetrics& Metrics, TqvBlobPopupButton Button);
  int ButtonAt(TPoint WindowPoint);
  TPoint ToWindowPoint(TPoint ScreenPoint);
  bool ButtonEnabled(TqvBlobPopupButton Button);
  void WMNCCalcSize(TMessage& Message);
  void WMNCHitTest(TMessage& Message);
  int SizingHitTest(TPoint WindowPoint);
  void WMNCPaint(TMessage& Message);
  void PaintButtons(HDC DC, TRect Area);
  void PaintButton(HDC DC, TRect R, TqvBlobPopupButton Button);
  void PaintRaisedButton(HDC DC, const TRect& R);
  void PaintSeparator(HDC DC, const TRect& Area);
  void WMNCLButtonDown(TMessage& Message);
  // A move or release while a button is held: answers whether it was one.
  bool TrackPress(TMessage& Message);
  void StopTracking();
  void WMGetMinMaxInfo(TMessage& Message);

  TqvBlobPopupKind FKind = bpkMemo;
  bool FModifiedMirror = false;
  bool FPressedHot = false;
  unsigned FButtons = (1u << bpbOK) | (1u << bpbCancel);
  bool FCreating = false;
  int FPressedButton = -1;
  bool FSavedModified = false;
  bool FReadOnly = false;
  bool FSizeable = false;
  int FGripCorner = GripBottomRight;
  bool FTracking = false;
  bool FAlwaysSaveText = true;
  std::string FSavedText;
  bool FDone = false;
  bool FConvertingCase = false;
  TqvBlobMemoOptions FMemo;
  bool FPictureAutoSize = false;
  UINT FClipboardFormat;
  TqvGraphicEditTransparency FPictureTransparency = gtDefault;
  bool FTransparencyChanging = false;
  TOwned<TPicture> FPicture;
  std::string FPictureFilter;
  bool FShowPicturePopup = true;
  bool FShowExPopupItems = true;
  TPoint FScrollPosition{0, 0};
  TOwned<TBitmap> FBufferBitmap;
  TOwned<TPopupMenu> FContextMenu;
  bool FRunningDialog = false;
};
