#pragma once
// The controls layer's part of the process-wide services: what the controls
// call out to and a program or a test may replace. They are installed with
// the rest of the services record (platform/services/services.h), which is
// the one way in; until then each holds the controls' own behaviour.

#include "platform/controls/application.h"
#include "platform/controls/dialogs/picture_dialogs.h"
#include "platform/controls/menus/context_menu.h"
#include "platform/controls/message_box.h"

struct TControlServices {
  // Shows every message box; this one writes to the error stream.
  TMessageBoxProc MessageBox = WriteMessageToErrorStream;
  // Shows a control's popup menu on WM_CONTEXTMENU.
  TShowPopupMenuProc ShowPopupMenu = ShowControlPopupMenu;
  // Shows the text-edit window's own context menu.
  TTextEditMenuProc TextEditMenu = ShowTextEditMenu;
  // The help system; there is none, so no help shows.
  THelpHandler Help = [](UINT, intptr_t) { return false; };
  // Runs a picture dialog; tests and programs without a user stand in for
  // the form.
  TFileDialogHook PictureDialog = ShowPictureFileForm;
};

const TControlServices& ControlServices();
// Called by InstallServices only.
void InstallControlServices(const TControlServices& Services);
