#pragma once
// TqvInplacePopupControl: the base of the windows a drop-down editor opens
// under itself (calculator, calendar, blob popup). In popup mode it is a
// window of its own, owned by the editor's form, that never takes the
// activation, draws its frame and shadow in its non-client area, closes
// when it loses the focus and tells its editor so by a posted message.
// Unit qvCntner.

#include "editors/framework/container.h"

// Private messages between an editor and its popup, posted so that they
// arrive in order after the handler that sends them.
enum : UINT { QVM_POPUPCLOSED = 0x8065, QVM_DROPDOWN = 0x8066, QVM_SHOWPOPUPEDITOR = 0x8067 };

// The frame width of a popup border on each side.
int PopupBorderWidth(TqvPopupBorder Border);

class TqvInplacePopupControl : public TCustomControl {
  DECLARE_CLASS(TqvInplacePopupControl, TCustomControl)
public:
  explicit TqvInplacePopupControl(TComponent* AOwner);

  TqvPopupBorder PopupBorder() const { return FPopupBorder; }
  void SetPopupBorder(TqvPopupBorder Value);
  bool Shadow() const { return FShadow; }
  void SetShadow(bool Value);
  int ShadowSize() const { return FShadowSize; }
  bool PopupMode() const { return FPopupMode; }
  // The drop-down editor that opened the popup, not owned.
  TqvInplaceEdit* Editor() const { return FEditor; }
  void SetEditor(TqvInplaceEdit* Value) { FEditor = Value; }

  virtual void ClosePopup(bool Accept);
  virtual void ShowPopup();

  void Dispatch(TMessage& Message) override;

protected:
  // The calculator, calendar and blob popups switch it on when made.
  void SetPopupMode(bool Value) { FPopupMode = Value; }
  // The blob popup paints its frame itself.
  void SetFramePainting(bool Value) { FFramePainting = Value; }
  void CreateParams(TCreateParams& Params) override;
  // Closes the popup.
  void WMKillFocus(TMessage& Message) override;

private:
  HWND EditorFormWindow() const;
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  void WMSize(TMessage& Message) override;
  void WMActivate(TMessage& Message);

  TqvPopupBorder FPopupBorder = pbDefault;
  bool FShadow = false;
  int FShadowSize = 2;
  bool FPopupMode = false;
  bool FFramePainting = true;
  TqvInplaceEdit* FEditor = nullptr;
};

// Takes the frame (and shadow) of a popup window off its client rectangle.
void ExcludePopupFrame(TRect& Client, TqvPopupBorder Border, bool Shadow, int ShadowSize);
// Both scroll bars show, so the frame paints the size box between them.
bool HasBothScrollBars(HWND Window);
// Paints a popup frame (and shadow and size box) into R, which is left as
// the inside of the frame.
void PaintPopupFrame(HDC DC, TRect& R, TqvPopupBorder Border, bool SizeBox, bool Shadow, int ShadowSize);
void PaintWindowPopupFrame(HWND Window, TqvPopupBorder Border, bool SizeBox, int ShadowSize, bool Shadow);
// Shapes a window with a drop shadow so its two shadow corners are cut
// away; without a shadow the shape is removed.
void ApplyShadowRegion(HWND Window, bool Shadow, int ShadowSize);
