#pragma once
// The clipboard: data by format, 8-bit clean. Text is CF_TEXT (UTF-8 bytes,
// no terminating zero); pictures travel under registered formats. Viewers
// form a chain: WM_DRAWCLIPBOARD goes to the first viewer after each
// change, WM_CHANGECBCHAIN when a viewer leaves.

#include <string>
#include <string_view>

#include "platform/win/types.h"

enum : UINT { CF_TEXT = 1, CF_BITMAP = 2, CF_UNICODETEXT = 13 };

// The same name gives the same number (0xC000 and above).
UINT RegisterClipboardFormat(std::string_view Name);

bool OpenClipboard(HWND Owner);
// Publishes what was set since OpenClipboard and tells the viewers.
bool CloseClipboard();
bool EmptyClipboard();
bool SetClipboardData(UINT Format, std::string Data);
// Empty when the format is absent.
std::string GetClipboardData(UINT Format);
bool IsClipboardFormatAvailable(UINT Format);

// Open, empty, set text, close.
bool SetClipboardText(std::string_view Text);
std::string GetClipboardText();

// Answers the viewer that was first before.
HWND SetClipboardViewer(HWND Window);
bool ChangeClipboardChain(HWND Remove, HWND Next);
