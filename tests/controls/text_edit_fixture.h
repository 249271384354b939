#pragma once
// A fresh headless window system with the deterministic font, a parent
// window that records the edit windows' notifications, and helpers to type,
// press keys and click into an edit window.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/controls/text_edit/text_edit_window.h"
#include "platform/gfx/text.h"
#include "platform/win/headless/headless_backend.h"
#include "platform/win/message_send.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"

class TextEditTest : public ::testing::Test {
protected:
  void SetUp() override {
    Headless = &THeadlessBackend::Install();
    FFontsWereDeterministic = DeterministicFonts();
    SetDeterministicFonts(true);
    RegisterTextEditClasses();
    WNDCLASS cls;
    cls.lpfnWndProc = [this](HWND W, UINT M, WPARAM P, LPARAM L) { return ParentProc(W, M, P, L); };
    cls.lpszClassName = "TextEditParent";
    RegisterClass(cls);
    Parent = CreateWindowEx(0, "TextEditParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr);
  }

  void TearDown() override {
    DoneWindowSystem();
    SetDeterministicFonts(FFontsWereDeterministic);
  }

  // A child of Parent at (10, 10) with id 7.
  HWND MakeEdit(const char* ClassName, DWORD Style = 0, int Width = 200, int Height = 100) {
    return CreateWindowEx(0, ClassName, "", WS_CHILD | WS_VISIBLE | Style, 10, 10, Width, Height, Parent, 7);
  }

  // A 200 x 60 memo holding "line 0" to "line 49", each ended by a break:
  // far more than it shows.
  HWND MakeLongMemo() {
    HWND memo = MakeEdit(EditClassName, ES_MULTILINE | ES_AUTOVSCROLL, 200, 60);
    std::string text;
    for (int i = 0; i < 50; ++i) text += "line " + std::to_string(i) + "\n";
    SetText(memo, text);
    return memo;
  }

  LRESULT Send(HWND Window, UINT Message, WPARAM WParam = 0, LPARAM LParam = 0) {
    return SendMessage(Window, Message, WParam, LParam);
  }
  bool SetText(HWND Window, const std::string& Text) { return SetWindowText(Window, Text); }
  std::string Text(HWND Window) { return GetWindowText(Window); }
  std::pair<DWORD, DWORD> Selection(HWND Window) {
    DWORD start = 0, end = 0;
    Send(Window, EM_GETSEL, WPARAM(LPARAM(PackRecord<EM_GETSEL>(&start))), PackRecord<EM_GETSEL>(&end));
    return {start, end};
  }

  void Type(std::string_view Text) {
    Headless->TypeText(Text);
    Headless->RunUntilIdle();
  }
  // Presses Key with the modifier keys held.
  void Press(UINT Key, std::initializer_list<UINT> Modifiers = {}) {
    for (UINT m : Modifiers) Headless->KeyDown(m);
    Headless->PressKey(Key);
    for (UINT m : Modifiers) Headless->KeyUp(m);
    Headless->RunUntilIdle();
  }
  // The screen point of a character position of a child of Parent.
  TPoint PointOf(HWND Edit, int Pos, int DX = 0) {
    LRESULT packed = Send(Edit, EM_POSFROMCHAR, WPARAM(Pos));
    return {10 + GET_X_LPARAM(packed) + DX, 10 + GET_Y_LPARAM(packed) + 2};
  }

  int CountOf(WORD Code) const {
    int n = 0;
    for (WORD c : Commands) n += c == Code;
    return n;
  }

  THeadlessBackend* Headless = nullptr;
  HWND Parent = nullptr;
  std::vector<WORD> Commands;          // EN_ codes of WM_COMMAND, in order
  std::vector<CHARRANGE> SelChanges;   // ranges of EN_SELCHANGE
  std::function<void(HWND From, WORD Code)> OnCommand;

private:
  LRESULT ParentProc(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam) {
    if (Message == WM_COMMAND) {
      Commands.push_back(HIWORD(WParam));
      if (OnCommand) OnCommand(HandleFromParam<HWND>(uintptr_t(LParam)), HIWORD(WParam));
      return 0;
    }
    if (Message == WM_NOTIFY) {
      const auto* change = reinterpret_cast<const SELCHANGE*>(RecordOf<WM_NOTIFY>(LParam));
      if (change->nmhdr.code == EN_SELCHANGE) SelChanges.push_back(change->chrg);
      return 0;
    }
    return DefWindowProc(Window, Message, WParam, LParam);
  }

  bool FFontsWereDeterministic = false;
};
