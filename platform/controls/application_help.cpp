// TApplication: help by context, shown by the help service.

#include "platform/controls/application.h"
#include "platform/controls/control_services.h"

bool TApplication::HelpContext(int Context) { return HelpCommand(HELP_CONTEXT, Context); }

bool TApplication::HelpCommand(UINT Command, intptr_t Data) { return ControlServices().Help(Command, Data); }
