/*
 * Keeps one clipboard session in the window system. OpenClipboard copies the backend's data, and
 * EmptyClipboard and SetClipboardData edit that copy and mark it changed. CloseClipboard writes
 * the copy back and tells the first viewer only when something changed. Reads use the open copy,
 * or read the backend again while the clipboard is closed. Format names map to numbers in a table
 * that lasts for the program.
 */
#include "platform/win/clipboard.h"

#include <map>

#include "platform/core/exceptions.h"
#include "platform/gfx/png_codec.h"
#include "platform/win/message_send.h"
#include "platform/win/window.h"
#include "platform/win/window_system.h"

namespace {
TClipboardSession& Session() { return WindowSystem().Clipboard; }

// The transparent comparator lets a string_view be looked up without first building a std::string.
std::map<std::string, UINT, std::less<>>& RegisteredFormats() {
  static std::map<std::string, UINT, std::less<>> formats;
  return formats;
}
}  // namespace

UINT RegisterClipboardFormat(std::string_view Name) {
  auto& formats = RegisteredFormats();
  auto it = formats.find(Name);
  if (it != formats.end()) return it->second;
  // Numbers go out in order of registration and no name is ever removed, so they stay unique: the
  // first name gets 0xC000 and the second 0xC001.
  UINT id = 0xC000 + UINT(formats.size());
  formats.emplace(std::string(Name), id);
  return id;
}

bool OpenClipboard(HWND Owner) {
  TClipboardSession& s = Session();
  // Opening does not nest: while a session is open, a second open fails and leaves that session as
  // it is.
  if (s.Open) return false;
  s.Open = true;
  // Cleared so that a session that only reads writes nothing back on close.
  s.Changed = false;
  s.Data = WindowSystem().Backend().ReadClipboard();
  return true;
}

bool CloseClipboard() {
  TClipboardSession& s = Session();
  if (!s.Open) return false;
  s.Open = false;
  // With no change, the backend is not written and no viewer is told.
  if (!s.Changed) return true;
  WindowSystem().Backend().WriteClipboard(s.Data);
  if (IsWindow(s.FirstViewer)) SendMessage(s.FirstViewer, WM_DRAWCLIPBOARD, 0, 0);
  return true;
}

bool EmptyClipboard() {
  TClipboardSession& s = Session();
  if (!s.Open) return false;
  s.Data.clear();
  s.Changed = true;
  return true;
}

bool SetClipboardData(UINT Format, std::string Data) {
  TClipboardSession& s = Session();
  if (!s.Open) return false;
  s.Data[Format] = std::move(Data);
  s.Changed = true;
  return true;
}

std::string GetClipboardData(UINT Format) {
  TClipboardSession& s = Session();
  // A closed clipboard is read from the backend on every call, so each read sees what other
  // programs have published.
  TClipboardData data = s.Open ? s.Data : WindowSystem().Backend().ReadClipboard();
  auto it = data.find(Format);
  return it == data.end() ? std::string() : it->second;
}

bool IsClipboardFormatAvailable(UINT Format) {
  TClipboardSession& s = Session();
  TClipboardData data = s.Open ? s.Data : WindowSystem().Backend().ReadClipboard();
  return data.count(Format) != 0;
}

bool SetClipboardText(std::string_view Text) {
  // The helper fails without touching anything when a session is already open.
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  SetClipboardData(CF_TEXT, std::string(Text));
  return CloseClipboard();
}

std::string GetClipboardText() { return GetClipboardData(CF_TEXT); }

bool SetClipboardBitmap(const TSurface& Image) {
  std::vector<uint8_t> png = EncodePng(Image);
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  SetClipboardData(CF_BITMAP, std::string(png.begin(), png.end()));
  return CloseClipboard();
}

std::optional<TSurface> GetClipboardBitmap() {
  std::string png = GetClipboardData(CF_BITMAP);
  // An absent format and an empty stored value both come back empty, and both give no bitmap.
  if (png.empty()) return std::nullopt;
  try {
    // Only a decode failure becomes "none"; any other exception passes through.
    return DecodePng(png, "the clipboard");
  } catch (const EInvalidGraphic&) {
    return std::nullopt;
  }
}

HWND SetClipboardViewer(HWND Window) {
  TClipboardSession& s = Session();
  HWND former = s.FirstViewer;
  s.FirstViewer = Window;
  // A newly set viewer is sent WM_DRAWCLIPBOARD at once, so it can show the current contents.
  if (IsWindow(Window)) SendMessage(Window, WM_DRAWCLIPBOARD, 0, 0);
  return former;
}

bool ChangeClipboardChain(HWND Remove, HWND Next) {
  TClipboardSession& s = Session();
  // When the first viewer leaves, Next takes its place here. For any other viewer, the first
  // viewer is sent WM_CHANGECBCHAIN so the chain can pass the change along.
  if (s.FirstViewer == Remove) {
    s.FirstViewer = Next;
    return true;
  }
  if (IsWindow(s.FirstViewer))
    SendMessage(s.FirstViewer, WM_CHANGECBCHAIN, HandleToWParam(Remove), HandleToLParam(Next));
  return true;
}
