#pragma once
// Message dialogs: a modal form with an icon drawn by code (warning, error,
// information, confirmation), the message and a row of buttons. Enter
// presses the default button, Esc the cancel one, Tab and the arrows move
// between buttons and each button's accelerator presses it.
//
// The program's services show its message boxes (the application's
// MessageBox and exception handler) as these dialogs (MessageDialogBox).

#include <string>

#include "platform/controls/form.h"
#include "platform/core/set.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = TSet<TMsgDlgBtn>;

constexpr TModalResult mrNoToAll = 9;
constexpr TModalResult mrYesToAll = 10;

// Builds the dialog (owned by the caller, not shown). Caption "" takes the
// type's ("Warning", "Error", "Information", "Confirm") or, for mtCustom,
// the application's title. DefaultButton is pressed by Enter; without one,
// OK, else Yes, else the first button. Esc presses Cancel, else No, else OK.
TForm* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                           const std::string& Caption = "", int DefaultButton = -1);
// Shows the dialog modally; answers the modal result of the button pressed
// (mrCancel when the dialog was closed otherwise). Help asks the
// application's help for HelpCtx and leaves the dialog open.
TModalResult MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
// The message box with MB_ flags as a dialog: OK, OK/Cancel or Yes/No, the
// icon, the chosen default button; answers IDOK, IDCANCEL, IDYES or IDNO.
int MessageDialogBox(const std::string& Text, const std::string& Caption, UINT Flags);
