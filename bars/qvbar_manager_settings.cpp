// The manager's answer to the desktop's colour, display and font changes.
#include "bars/qvbar_manager.h"
#include "bars/qvbar_unit.h"
#include "platform/controls/control_messages.h"
#include "platform/win/message_codes.h"

void TqvBarManager::SettingsWndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SYSCOLORCHANGE:
      UpdateScreenBitsPerPixel();
      CreateCheckeredBrush();
      RefreshFlatBrushes();
      return;
    case WM_DISPLAYCHANGE:
      UpdateScreenBitsPerPixel();
      CreateCheckeredBrush();
      return;
    case WM_SETTINGCHANGE:
      if (Message.WParam == SPI_SETNONCLIENTMETRICS) SystemFontChanged();
      return;
  }
}
