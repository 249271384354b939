#pragma once
// The editor container protocol. TqvInplaceEdit is the base of every
// editor: owned by a container derived from TCustomqvContainer, shown over
// one of its cells, handing navigation keys and most decisions to the
// container through the container's virtual operations. An editor whose
// Owner is not a container skips those steps.
// Unit qvCntner.

#include <cstdint>
#include <map>
#include <string>

#include "editors/framework/editor_class.h"
#include "editors/framework/edit_style.h"
#include "platform/controls/custom_control.h"
#include "platform/core/exceptions.h"
#include "platform/core/variant.h"
#include "platform/core/weak_ref.h"
#include "platform/win/scroll_bar.h"

class TBrush;
class TCustomqvContainer;

DECLARE_EXCEPTION(EqvEditInvalidInput, Exception);

using TqvEditValidateEvent = TEvent<void(TObject* Sender, std::string& ErrorText, bool& Accept)>;

enum TqvPopupBorder { pbDefault, pbSingle, pbFrame3D, pbFlat };

// StoredValues bits: settings given explicitly, kept over the defaults.
enum TqvStoredValue {
  svAlignment = 0, svMaxLength = 1, svEditMask = 2, svValueType = 3, svMinValue = 4, svMaxValue = 5,
  svReadOnly = 6, svDisplayFormat = 8
};
using TqvStoredValues = uint16_t;
constexpr TqvStoredValues StoredBit(TqvStoredValue Value) { return TqvStoredValues(1u << Value); }

// The string-table text of a refused value.
constexpr int SqvInvalidInput = 38948;

class TqvInplaceEdit : public TWinControl {
  DECLARE_CLASS(TqvInplaceEdit, TWinControl)
public:
  explicit TqvInplaceEdit(TComponent* AOwner);
  ~TqvInplaceEdit() override;
  void BeforeDestruction() override;

  static const TqvInplaceEditClass& StaticEditorClass();
  // The descriptor of this editor's exact class.
  const TqvInplaceEditClass& EditorClass() const { return FEditorClass; }

  // The Owner when it is a container, else null.
  TCustomqvContainer* GetContainer() const;
  // How many times an editor cast its owner to find its container.
  static uint64_t ContainerCastCount();

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  bool ReadOnly() { return GetReadOnly(); }
  void SetReadOnly(bool Value);
  TRect TextOffsets() const { return FTextOffsets; }
  void SetTextOffsets(const TRect& Value);
  bool Modified() { return GetModified(); }
  TqvEditStyle* Style() const { return FStyle.get(); }
  void SetStyle(TqvEditStyle* Value);
  TqvEditStyleController* StyleController() const { return FStyleController; }
  void SetStyleController(TqvEditStyleController* Value);
  TqvStoredValues StoredValues() const { return FStoredValues; }
  void SetStoredValues(TqvStoredValues Value) { FStoredValues = Value; }
  // Clears StoredValues and applies every class default again.
  virtual void RestoreDefaultValues();

  bool ApplyingValue() const { return FApplyingValue; }
  void SetApplyingValue(bool Value) { FApplyingValue = Value; }
  DWORD ActivationTime() const { return FActivationTime; }
  void SetActivationTime(DWORD Value) { FActivationTime = Value; }
  // Set by editors while they assign a value, to keep their change handling quiet.
  bool AssigningValue() const { return FAssigningValue; }
  void SetAssigningValue(bool Value) { FAssigningValue = Value; }
  bool IsHot() const { return FHot; }
  bool Transparent() const { return FTransparent; }
  int ValidationLock() const { return FValidationLock; }

  // The shown flag for hosted classes, Visible otherwise.
  bool IsShownInContainer() const;
  // Shows the editor over a cell: its bounds are the cell grown by 2, it
  // takes the focus and selects its text. An empty cell shows nothing.
  void ShowEditorAt(const TRect& CellRect);
  void InvalidateEditor();
  // Repaints the editor and the container's area under it.
  void InvalidateUnderEditor();

  // The value.
  virtual void AssignEditValue(const TVariant& Value);
  virtual void FetchEditValue(TVariant& Value);
  virtual void FetchTextValue(TVariant& Value);
  virtual std::string GetValueText();
  virtual void ReplaceText(const std::string& S);
  // Raises EqvEditInvalidInput (after a beep, with the focus back here)
  // when OnValidate refuses a modified value.
  virtual void CheckValue();
  virtual bool GetModified();
  virtual void SetModified(bool Value);
  virtual void RestoreSavedText();
  virtual void FocusChanged(bool Focused);

  // Showing and hiding in the container.
  virtual void ShowEditor();
  virtual void HideEditor();
  virtual void EditorShown() {}
  virtual void SelectAllText() {}
  virtual void CaretToEnd() {}
  virtual void MouseDownAfterActivation(int X, int Y) {}
  virtual void ClickAfterActivation() {}

  // Questions the container and subclasses ask.
  virtual bool IsCharAccepted(char32_t Ch);
  virtual bool IsEditable();
  virtual bool IsWritable() { return !ReadOnly(); }
  virtual bool IsFocused();
  virtual bool IsHotOrFocused();
  virtual bool IsTextChangingKey(WORD Key, TShiftState Shift);
  virtual bool IsCtrlKeyDown();
  virtual bool HasTextWindow() { return false; }
  virtual bool RepaintsOnFocus() { return !HasTextWindow(); }
  virtual bool WantsMouseWheel() { return false; }
  virtual bool WantsTab() { return false; }
  virtual bool ValidatesOnEnter() { return false; }
  virtual bool ShowsDisplayText() { return false; }
  virtual bool CanRestoreText() { return HasTextWindow(); }
  virtual TAlignment DefaultAlignment() { return taLeftJustify; }
  virtual bool BindingReadOnly() { return false; }

  // Painting without a window: a new view data of the class's kind, filled
  // from this editor (the caller owns it).
  virtual std::unique_ptr<TqvEditViewData> BuildViewData();
  // Sizes the window to its view info and shapes it to the painted area.
  void UpdateBoundsAndRegion();
  void RefreshHotState();
  virtual void StyleChanged();

  void Dispatch(TMessage& Message) override;

  TNotifyEvent OnChange;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TqvEditValidateEvent OnValidate;

protected:
  // Each editor class passes its own descriptor.
  TqvInplaceEdit(TComponent* AOwner, const TqvInplaceEditClass& EditorClass);

  virtual void EditChanged();
  virtual void HandleFocusGot();
  virtual void HandleFocusLost(TMessage& Message);
  virtual void AskContainer(bool Backward);
  virtual void ApplyAlignment(TAlignment Value);
  virtual void ApplyReadOnly(bool Value);
  virtual void SetHotState(bool Value);
  virtual bool GetReadOnly();
  void SetTransparent(bool Value) { FTransparent = Value; }
  // The text saved at activation, for Escape.
  const std::string& SavedText() const { return FSavedText; }

  void DefineProperties(TFiler* Filer) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreateParams(TCreateParams& Params) override;
  void WndProc(TMessage& Message) override;
  void PaintWindow(HDC DC) override;
  // The text window paints the client (its paint fills every pixel), not
  // the editor's idle look.
  bool PaintsThroughTextWindow();
  void KeyDown(WORD& Key, TShiftState Shift) override;
  void KeyPress(char32_t& Key) override;
  void KeyUp(WORD& Key, TShiftState Shift) override;
  void DblClick() override;
  void CMEnter(TMessage& Message) override;
  void CMExit(TMessage& Message) override;
  void CMMouseEnter(TMessage& Message) override;
  void CMMouseLeave(TMessage& Message) override;
  void CMColorChanged(TMessage& Message) override;
  void CMFontChanged(TMessage& Message) override;
  void CMEnabledChanged(TMessage& Message) override;
  void CMShowingChanged(TMessage& Message) override;
  void WMSize(TMessage& Message) override;
  void WMSetCursor(TMessage& Message) override;
  void WMKeyDown(TMessage& Message) override;

private:
  friend class TCustomqvContainer;
  friend class TqvInplacePopupControl;

  bool RouteKeyToContainer(WORD& Key, TShiftState Shift);
  void WMSetFocusMessage(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMGetDlgCode(TMessage& Message);
  void WMMouseWheel(TMessage& Message);
  void WMLButtonDown(TMessage& Message);
  bool ContainerBlocksKeys() const;
  void StyleControllerGone();

  const TqvInplaceEditClass& FEditorClass;
  TAlignment FAlignment = taLeftJustify;
  bool FModified = false;
  TRect FTextOffsets;
  bool FSavedModified = false;
  std::string FSavedText;
  bool FReadOnly = false;
  bool FHot = false;
  TOwned<TqvEditStyle> FStyle;
  TqvEditStyleController* FStyleController = nullptr;
  // The owner the container was cast from; alive and still the owner, the
  // cast holds (a container ends its life as its own destructor ends).
  mutable TWeakRef<TComponent> FCastOwner;
  mutable TCustomqvContainer* FContainer = nullptr;
  TOwned<TBrush> FBrush;
  bool FTransparent = false;
  bool FShown = false;
  int FValidationLock = 0;
  bool FApplyingValue = false;
  bool FAssigningValue = false;
  TqvStoredValues FStoredValues = 0;
  DWORD FActivationTime = 0;
};

class TCustomqvContainer : public TCustomControl {
  DECLARE_CLASS(TCustomqvContainer, TCustomControl)
public:
  explicit TCustomqvContainer(TComponent* AOwner);
  ~TCustomqvContainer() override;

  // The one editor of exactly this class, made on first use and kept.
  TqvInplaceEdit* GetEditor(const TqvInplaceEditClass& EditorClass);
  TqvInplaceEdit* FindEditor(const TqvInplaceEditClass& EditorClass) const;

  // 0 regular, 1 encarta, 2 flat scroll bars.
  int ScrollBarStyle() const { return FScrollBarStyle; }
  void SetScrollBarStyle(int Value);
  bool EditorLoading() const { return FEditorLoading; }
  bool GetFlatScrollInfo(int Bar, SCROLLINFO& Info);
  int SetFlatScrollInfo(int Bar, const SCROLLINFO& Info, bool Redraw);

  // The activation protocol's container steps: load a value into an
  // editor (colours, font, read-only, the value, saved for Escape), forward
  // the activating click, and post (check, then read the value).
  void LoadEditor(TqvInplaceEdit* Editor, const TVariant& Value);
  void ForwardActivationClick(TqvInplaceEdit* Editor, int X, int Y, DWORD Time);
  TVariant PostEditor(TqvInplaceEdit* Editor);

  // The questions editors ask.
  virtual bool CanEditorModify() { return false; }
  virtual bool IsEditorCharValid(char32_t Ch) { return false; }
  virtual TqvEditStyle* CreateEditStyle(TqvInplaceEdit* Editor);
  virtual void ScrollLines(bool Up, int Count);
  virtual TColor EditorColor() { return Color(); }
  virtual TFont* EditorFont() { return Font(); }
  virtual bool IsReadOnly() { return false; }
  virtual void EditorKeyDown(WORD& Key, TShiftState Shift);
  virtual bool BlocksEditorKeys() { return false; }
  virtual bool TracksEditorDblClick() { return false; }
  virtual bool EditorWantsTab() { return false; }
  virtual void EditorRequest(bool Backward) {}
  virtual void EditorFocusChanged() {}
  virtual void BeginEditorLoad() { FEditorLoading = true; }
  virtual void EndEditorLoad() { FEditorLoading = false; }
  virtual TqvPopupBorder DropDownBorder(TqvEditBorderStyle EditBorderStyle) { return pbFrame3D; }

  void Dispatch(TMessage& Message) override;

protected:
  // Initialises an editor before its value is loaded.
  virtual void InitEditor(TqvInplaceEdit* Editor);
  void CreateWnd() override;
  // A container sizes itself to its cells, never to its content.
  void AdjustSize() override {}
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  friend class TqvInplaceEdit;

  void WMMouseWheel(TMessage& Message);

  std::map<const TqvInplaceEditClass*, TqvInplaceEdit*> FEditors;
  bool FEditorLoading = false;
  int FScrollBarStyle = 0;
};

// Removes one pending Msg of Window from the queue; a WM_QUIT met there
// is posted again with its exit code.
void RemovePendingMessage(HWND Window, UINT Msg);
