#pragma once
// TqvPopupEditForm: the sizable form in which the popup edit form editor
// shows an application's control. It is no modal dialog: RunPopup is a
// loop of its own that ends when the form hides, and the form closes
// without accepting as soon as the program loses the activation or a
// window other than an open popup form takes it. Popup forms nest; the
// open ones are kept in one list, in the order they opened.
// The system-panel style is a flat panel with a bar in the non-client
// area, on the side of the grip corner: a close button at the end away
// from the grip, and the size grip.
// Unit qvExEdtr.

#include <vector>

#include "editors/framework/dropdown_header.h"
#include "platform/controls/form.h"

class TqvInplacePopupEdit;

enum TqvPopupEditFormBorderStyle { pbsDialog, pbsDialogHelp, pbsSimple, pbsSysPanel };

// The corner of the size grip; sizing is allowed only at the edges that
// meet it. Numbered as the shared corners of sizeable drop-downs.
enum TqvGripCorner { gcTopLeft, gcTopRight, gcBottomLeft, gcBottomRight };

class TqvPopupEditForm : public TCustomForm {
  DECLARE_CLASS(TqvPopupEditForm, TCustomForm)
public:
  explicit TqvPopupEditForm(TComponent* AOwner);
  ~TqvPopupEditForm() override;

  // The open popup forms, the first opened first.
  static const std::vector<TqvPopupEditForm*>& OpenForms();

  // The editor served (not owned; cleared when it goes).
  TqvInplacePopupEdit* Editor() const { return FEditor; }
  void SetEditor(TqvInplacePopupEdit* Value);

  TqvPopupEditFormBorderStyle PopupBorderStyle() const { return FPopupBorderStyle; }
  void SetPopupBorderStyle(TqvPopupEditFormBorderStyle Value);
  bool ClientEdge() const { return FClientEdge; }
  void SetClientEdge(bool Value) { SetFrameFlag(FClientEdge, Value); }
  bool FlatBorder() const { return FFlatBorder; }
  void SetFlatBorder(bool Value) { SetFrameFlag(FFlatBorder, Value); }
  bool Sizeable() const { return FSizeable; }
  void SetSizeable(bool Value) { SetFrameFlag(FSizeable, Value); }
  int MinWidth() const { return FMinWidth; }
  void SetMinWidth(int Value) { FMinWidth = Value; }
  int MinHeight() const { return FMinHeight; }
  void SetMinHeight(int Value) { FMinHeight = Value; }
  TqvGripCorner GripCorner() const { return FGripCorner; }
  void SetGripCorner(TqvGripCorner Value) { FGripCorner = Value; }

  // Ends the popup. Accepting asks the editor's close query first; every
  // popup form opened after this one closes before it, without accepting.
  virtual void ClosePopup(bool Accept);
  // Shows the form and handles the program's messages until it hides.
  virtual void RunPopup();

  // Whether a sizing hit-test code is allowed at the grip corner.
  static bool GripAllowsSizing(TqvGripCorner Corner, int HitCode);

  // The system panel's bar, in window coordinates (empty for the other
  // styles), its close button and its size grip (empty unless sizeable).
  TRect BarRect();
  TRect CloseButtonRect();
  TRect GripRect();
  bool CloseButtonHot() const { return FCloseHot; }
  bool CloseButtonPressed() const { return FClosePressed; }

  void Dispatch(TMessage& Message) override;

protected:
  void CreateParams(TCreateParams& Params) override;
  void CreateWnd() override;
  void Deactivate() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  // The frame's settings change the window's styles: it is made again.
  void SetFrameFlag(bool& Flag, bool Value);
  void ApplySystemMenu();
  // Drops the clicks on the editor's own button and Alt+Enter that wait.
  void DropPendingInput();
  bool ClickGoesToEditorButton(const MSG& Message);
  void CloseLaterForms();
  void LeaveOpenForms();
  void WMNCHitTest(TMessage& Message);
  int SizingHitTest(int HitCode, TPoint WindowPoint);
  void WMNCCreate(TMessage& Message);
  void WMNCCalcSize(TMessage& Message);
  void WMNCPaint(TMessage& Message);
  // The bar's part of the hit test: the grip and the close button.
  void HitTestBar(TMessage& Message, TPoint WindowPoint);
  // Presses on the close button, answered true when the message was its.
  bool TrackCloseButton(TMessage& Message);
  void SetCloseButtonState(bool Hot, bool Pressed);
  TRect BarContent();
  // The frame's and the bar's messages; answers true for one handled.
  bool DispatchBar(TMessage& Message);
  void RedrawBar();
  void PaintBar(HDC DC);
  // The width of the edge drawn round the client area.
  int ClientEdgeWidth() const;
  bool HasOwnFrame() const { return FPopupBorderStyle == pbsSimple || FPopupBorderStyle == pbsSysPanel; }
  TPoint ToWindowPoint(TPoint ScreenPoint);
  TPoint MessagePoint(const TMessage& Message);
  void WMSizing(TMessage& Message);
  void WMGetMinMaxInfo(TMessage& Message);
  void WMActivatePopup(TMessage& Message);
  void WMCloseQuery(TMessage& Message);

  TqvInplacePopupEdit* FEditor = nullptr;
  TqvPopupEditFormBorderStyle FPopupBorderStyle = pbsDialog;
  bool FClientEdge = false;
  bool FFlatBorder = true;
  bool FSizeable = true;
  int FMinWidth = 100;
  int FMinHeight = 100;
  TqvGripCorner FGripCorner = gcBottomRight;
  bool FClosing = false;
  int FBarHeight = 0;
  int FExtraLine = 0;
  bool FCloseHot = false;
  bool FClosePressed = false;
};
