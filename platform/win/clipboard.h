#pragma once
// The clipboard: data by format, 8-bit clean. Text is CF_TEXT (UTF-8 bytes,
// no terminating zero); a bitmap is CF_BITMAP as a PNG image (other
// programs see it as image/png); other pictures travel under registered
// formats. Viewers
// form a chain: WM_DRAWCLIPBOARD goes to the first viewer after each
// change, WM_CHANGECBCHAIN when a viewer leaves.

#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/surface.h"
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
// Open, empty, set the image as CF_BITMAP, close.
bool SetClipboardBitmap(const TSurface& Image);
// None when the clipboard holds no bitmap or one that cannot be read.
std::optional<TSurface> GetClipboardBitmap();

// Answers the viewer that was first before.
HWND SetClipboardViewer(HWND Window);
bool ChangeClipboardChain(HWND Remove, HWND Next);
