#pragma once
// A fresh headless window system per test, and a window class whose
// procedure records what it receives and lets a test add handlers.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "platform/win/headless/headless_backend.h"
#include "platform/win/message_queue.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "platform/win/window_pos.h"

struct TReceived {
  HWND Window;
  UINT Message;
  WPARAM WParam;
  LPARAM LParam;
};

class WinTest : public ::testing::Test {
protected:
  using THandler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  void SetUp() override;
  void TearDown() override;

  // A window of the recording class ("Recorder", or "RecorderDbl" with CS_DBLCLKS).
  HWND MakeTopLevel(TRect Bounds, DWORD Style = WS_POPUP | WS_VISIBLE, DWORD ExStyle = 0, bool DoubleClicks = false);
  HWND MakeChild(HWND Parent, TRect Bounds, DWORD Style = WS_CHILD | WS_VISIBLE, bool DoubleClicks = false);

  // Runs before the default handling; answering a value stops it.
  void Handle(UINT Message, THandler Handler) { FHandlers[Message].push_back(std::move(Handler)); }

  std::vector<UINT> MessagesOf(HWND Window) const;
  std::vector<TReceived> Received(UINT Message) const;
  int Count(HWND Window, UINT Message) const;
  // Key and character messages, in order.
  std::vector<TReceived> KeyMessages() const;
  void ClearReceived() { FReceived.clear(); }

  THeadlessBackend* Headless = nullptr;

private:
  LRESULT Record(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);

  std::vector<TReceived> FReceived;
  std::map<UINT, std::vector<THandler>> FHandlers;
};
