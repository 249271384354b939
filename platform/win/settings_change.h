#pragma once
// Changes of the desktop's settings, sent to every top-level window, which
// pass them on to their controls: WM_SETTINGCHANGE with the SPI_ action
// (SPI_SETNONCLIENTMETRICS, SPI_SETWORKAREA), WM_DISPLAYCHANGE with the
// bits per pixel and the new screen size, WM_SYSCOLORCHANGE. Backends
// raise them through their native events; tests inject them there.

#include "platform/win/types.h"

void BroadcastSettingChange(UINT Action);
void BroadcastDisplayChange();
void BroadcastSysColorChange();
