#pragma once
// The thread's queue and its loops. Retrieval order: posted messages, then
// WM_QUIT, then input (keyboard and mouse, with their hooks), then WM_PAINT
// when nothing else waits, then WM_TIMER of a due timer.

#include "platform/win/messages.h"

enum : UINT { PM_NOREMOVE = 0x0000, PM_REMOVE = 0x0001, PM_NOYIELD = 0x0002 };

// A filter window of HWND(-1) takes only messages without a window.
inline const HWND HWND_THREAD_ONLY = HandleFromParam<HWND>(uintptr_t(-1));

// False for a stale window: nothing is queued.
bool PostMessage(HWND Window, UINT Message, WPARAM WParam, LPARAM LParam);
DWORD GetCurrentThreadId();
bool PostThreadMessage(DWORD ThreadId, UINT Message, WPARAM WParam, LPARAM LParam);
// WM_QUIT comes once nothing posted waits.
void PostQuitMessage(int ExitCode);

// First and Last limit the message numbers (both 0: all); Window limits to
// it and its children.
bool PeekMessage(MSG* Message, HWND Window, UINT First, UINT Last, UINT Remove);
// Waits until a message comes; answers false for WM_QUIT.
bool GetMessage(MSG* Message, HWND Window, UINT First, UINT Last);
// Queues the WM_CHAR or WM_SYSCHAR of a key-down now, so it already waits
// while the key-down is handled.
bool TranslateMessage(const MSG* Message);
LRESULT DispatchMessage(const MSG* Message);
// Returns at once when something waits; otherwise waits for input or the
// next timer.
bool WaitMessage();
// Whether keyboard or mouse input waits.
bool GetInputState();

// The time and pointer position of the message last retrieved.
DWORD GetMessageTime();
DWORD GetMessagePos();
