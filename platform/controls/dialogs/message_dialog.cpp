/*
 * Builds a message dialog in code: a form with an optional drawn icon, a word-wrapped label and a
 * centred row of buttons. CreateMessageDialog chooses the default and cancel buttons and sizes the
 * form from the measured text and the button row. The caller owns and shows the form. MessageDlg
 * runs it with a help context. MessageDialogBox maps message-box flags onto the dialog and its
 * result back to ID codes.
 */
#include "platform/controls/dialogs/message_dialog.h"

#include <algorithm>

#include "platform/controls/application.h"
#include "platform/controls/graphic_control.h"
#include "platform/controls/message_box.h"
#include "platform/controls/screen.h"
#include "platform/controls/stdctrls/button.h"
#include "platform/controls/stdctrls/canvas_text.h"
#include "platform/controls/stdctrls/label.h"
#include "platform/gfx/canvas.h"
#include "platform/gfx/text.h"

namespace {
constexpr int IconSize = 32;
constexpr int Gap = 12;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonSpacing = 8;

// The type's picture, drawn by code in the classic colours.
class TMessageIcon : public TGraphicControl {
public:
  TMessageIcon(TComponent* AOwner, TMsgDlgType Type) : TGraphicControl(AOwner), FType(Type) {
    SetBounds(0, 0, IconSize, IconSize);
  }

protected:
  // Each type draws one shape in the 32-pixel square with a black outline; mtCustom draws nothing.
  void Paint() override {
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(clBlack);
    switch (FType) {
      case mtWarning:
        canvas->Brush()->SetColor(clYellow);
        canvas->Polygon({{IconSize / 2, 1}, {IconSize - 2, IconSize - 3}, {1, IconSize - 3}});
        DrawMark("!", clBlack, 4);
        break;
      case mtError:
        canvas->Brush()->SetColor(clRed);
        canvas->Ellipse(1, 1, IconSize - 1, IconSize - 1);
        canvas->Pen()->SetColor(clWhite);
        // The cross uses a 3-pixel white pen, and the width is set back to 1 afterwards.
        canvas->Pen()->SetWidth(3);
        canvas->Polyline({{10, 10}, {IconSize - 10, IconSize - 10}});
        canvas->Polyline({{IconSize - 10, 10}, {10, IconSize - 10}});
        canvas->Pen()->SetWidth(1);
        break;
      case mtInformation:
        canvas->Brush()->SetColor(clWhite);
        canvas->Ellipse(1, 1, IconSize - 1, IconSize - 1);
        DrawMark("i", clBlue, 0);
        break;
      case mtConfirmation:
        canvas->Brush()->SetColor(clWhite);
        canvas->Ellipse(1, 1, IconSize - 1, IconSize - 1);
        DrawMark("?", clNavy, 0);
        break;
      case mtCustom: break;
    }
  }

private:
  void DrawMark(const char* Mark, TColor Color, int Down) {
    TCanvas* canvas = Canvas();
    canvas->Font()->SetColor(Color);
    canvas->Font()->SetStyle({fsBold});
    canvas->Font()->SetHeight(-20);
    canvas->Brush()->SetStyle(bsClear);
    TSize size = canvas->TextExtent(Mark);
    // Centres the mark, then moves it down by Down pixels. A mark measuring 8 by 20 with the
    // warning's Down of 4 lands at x = (32-8)/2 = 12 and y = (32-20)/2 + 4 = 10.
    canvas->TextOut((IconSize - size.cx) / 2, (IconSize - size.cy) / 2 + Down, Mark);
    canvas->Brush()->SetStyle(bsSolid);
  }

  TMsgDlgType FType;
};

std::string TypeCaption(TMsgDlgType Type) {
  switch (Type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    // mtCustom takes the application's title, or an empty caption when there is no application.
    default: return Application ? Application->Title() : std::string();
  }
}

const char* ButtonCaption(TMsgDlgBtn Button) {
  // The three tables are indexed by button value, so their entries must follow TMsgDlgBtn's order
  // from mbYes to mbHelp.
  static const char* const Captions[] = {"&Yes", "&No",  "OK",         "Cancel",      "&Abort", "&Retry",
                                         "&Ignore", "&All", "N&o to All", "Yes to &All", "&Help"};
  return Captions[Button];
}

const char* ButtonName(TMsgDlgBtn Button) {
  static const char* const Names[] = {"Yes", "No",  "OK",      "Cancel",   "Abort", "Retry",
                                      "Ignore", "All", "NoToAll", "YesToAll", "Help"};
  return Names[Button];
}

TModalResult ButtonResult(TMsgDlgBtn Button) {
  static const TModalResult Results[] = {mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                         mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone};
  return Results[Button];
}

int FirstOf(TMsgDlgButtons Buttons, std::initializer_list<TMsgDlgBtn> Candidates) {
  // Returns the first candidate in list order that the set holds, or -1 if it holds none.
  for (TMsgDlgBtn b : Candidates)
    if (Buttons.Contains(b)) return b;
  return -1;
}

std::vector<TMsgDlgBtn> ButtonsInOrder(TMsgDlgButtons Buttons) {
  std::vector<TMsgDlgBtn> result;
  for (int b = mbYes; b <= mbHelp; ++b)
    if (Buttons.Contains(TMsgDlgBtn(b))) result.push_back(TMsgDlgBtn(b));
  return result;
}

// The message wraps at about two thirds of the screen width; a shorter one
// keeps its own width.
TSize MessageSize(TFont* Font, const std::string& Msg) {
  // With no Screen the limit is 800 pixels; on a 1920-pixel screen it is 1280.
  int limit = Screen ? Screen->Width() * 2 / 3 : 800;
  TRect r = MeasureText(Font, Msg, {0, 0, limit, 0}, DT_NOPREFIX | DT_EXPANDTABS | DT_WORDBREAK);
  return {r.Width(), r.Height()};
}

int RowWidth(const std::vector<TMsgDlgBtn>& Buttons) {
  // Three buttons need 3*75 + 2*8 = 241 pixels.
  return int(Buttons.size()) * ButtonWidth + (int(Buttons.size()) - 1) * ButtonSpacing;
}

void AddButtons(TForm* Form, const std::vector<TMsgDlgBtn>& Buttons, int Default, int Cancel, int Top) {
  // The row is centred in the client width, so the client size must be set before this call.
  int left = (Form->ClientWidth() - RowWidth(Buttons)) / 2;
  for (TMsgDlgBtn b : Buttons) {
    auto* button = new TButton(Form);
    button->SetName(ButtonName(b));
    button->SetParent(Form);
    button->SetCaption(ButtonCaption(b));
    button->SetModalResult(ButtonResult(b));
    button->SetBounds(left, Top, ButtonWidth, ButtonHeight);
    button->SetDefault(b == Default);
    button->SetCancel(b == Cancel);
    // Help leaves the dialog open and asks for the dialog's topic.
    if (b == mbHelp)
      button->OnClick = TNotifyEvent([Form](TObject*) {
        if (Application) Application->HelpContext(Form->HelpContext());
      });
    if (b == Default) Form->SetActiveControl(button);
    left += ButtonWidth + ButtonSpacing;
  }
}
}  // namespace

TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           const std::string& Caption, int DefaultButton) {
  std::vector<TMsgDlgBtn> order = ButtonsInOrder(Buttons);
  // An empty set still gives one OK button, and Buttons is reset so the default and cancel
  // searches find it.
  if (order.empty()) {
    order.push_back(mbOK);
    Buttons = {mbOK};
  }
  // A requested default counts only if it is a real button value present in the set; otherwise OK,
  // then Yes, then the first button is used. For Abort, Retry and Ignore with no request, Abort
  // becomes the default, and cancelButton is -1, so no button is marked cancel.
  bool validDefault = DefaultButton >= mbYes && DefaultButton <= mbHelp && Buttons.Contains(TMsgDlgBtn(DefaultButton));
  int defaultButton = validDefault ? DefaultButton : FirstOf(Buttons, {mbOK, mbYes});
  if (defaultButton < 0) defaultButton = order.front();
  int cancelButton = FirstOf(Buttons, {mbCancel, mbNo, mbOK});

  // The form has no owner; MessageDlg and MessageDialogBox free it through TOwned.
  TForm* form = TForm::CreateNew(nullptr);
  form->SetBorderStyle(bsDialog);
  form->SetPosition(poScreenCenter);
  form->SetCaption(Caption.empty() ? TypeCaption(DlgType) : Caption);
  TSize text = MessageSize(form->Font(), Msg);
  bool hasIcon = DlgType != mtCustom;
  int textLeft = Gap + (hasIcon ? IconSize + Gap : 0);
  int contentHeight = std::max(text.cy, hasIcon ? IconSize : 0);
  // With an icon and a 200 by 40 message, textLeft is 56, the width is max(268, row + 24), and the
  // height is 12+40+12+25+12 = 101.
  form->SetClientSize(std::max(textLeft + text.cx + Gap, RowWidth(order) + 2 * Gap),
                      Gap + contentHeight + Gap + ButtonHeight + Gap);
  if (hasIcon) {
    auto* icon = new TMessageIcon(form, DlgType);
    icon->SetParent(form);
    icon->SetBounds(Gap, Gap, IconSize, IconSize);
  }
  auto* label = new TLabel(form);
  label->SetName("Message");
  label->SetParent(form);
  label->SetShowAccelChar(false);
  label->SetWordWrap(true);
  // A message shorter than the icon is centred against it: a 16-pixel message gets a top of 12 +
  // (32-16)/2 = 20.
  label->SetBounds(textLeft, Gap + (contentHeight - text.cy) / 2, text.cx, text.cy);
  label->SetCaption(Msg);
  AddButtons(form, order, defaultButton, cancelButton, Gap + contentHeight + Gap);
  return form;
}

TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx) {
  TOwned<TForm> form(CreateMessageDialog(Msg, DlgType, Buttons));
  form->SetHelpContext(HelpCtx);
  return form->ShowModal();
}

namespace {
TMsgDlgType TypeOfFlags(UINT Flags) {
  // Only the bits under 0xF0 choose the type; any other value there gives mtCustom, which shows no
  // icon.
  switch (Flags & 0xF0) {
    case MB_ICONHAND: return mtError;
    case MB_ICONEXCLAMATION: return mtWarning;
    case MB_ICONASTERISK: return mtInformation;
    case MB_ICONQUESTION: return mtConfirmation;
    default: return mtCustom;
  }
}
}  // namespace

int MessageDialogBox(const std::string& Text, const std::string& Caption, UINT Flags) {
  bool second = (Flags & MB_DEFMASK) == MB_DEFBUTTON2;
  TMsgDlgButtons buttons = {mbOK};
  int defaultButton = mbOK;
  // Only OK/Cancel and Yes/No are mapped, and MB_DEFBUTTON2 picks the second button of the pair;
  // any other type shows a single OK button.
  switch (Flags & MB_TYPEMASK) {
    case MB_OKCANCEL:
      buttons = {mbOK, mbCancel};
      defaultButton = second ? mbCancel : mbOK;
      break;
    case MB_YESNO:
      buttons = {mbYes, mbNo};
      defaultButton = second ? mbNo : mbYes;
      break;
  }
  TOwned<TForm> form(CreateMessageDialog(Text, TypeOfFlags(Flags), buttons, Caption, defaultButton));
  switch (form->ShowModal()) {
    case mrOk: return IDOK;
    case mrYes: return IDYES;
    case mrNo: return IDNO;
    // Any other result counts as the negative answer for the type: IDNO for Yes/No, IDCANCEL for
    // OK/Cancel, and IDOK otherwise.
    default: return (Flags & MB_TYPEMASK) == MB_YESNO ? IDNO : (Flags & MB_TYPEMASK) == MB_OKCANCEL ? IDCANCEL : IDOK;
  }
}
