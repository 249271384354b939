#pragma once
// The line requests of a string list kept in a text-edit window (a memo's
// Lines): each reads or replaces part of the window's text by line number.
// A line is read whole, however long. New lines are joined with the break
// the window's class stores ("\r\n" for "EDIT", "\r" for "RichEdit20A").

#include <functional>
#include <string>
#include <string_view>

#include "platform/win/types.h"

class TTextWindowLines {
public:
  // Window answers the window, making it when needed.
  TTextWindowLines(std::function<HWND()> Window, std::string Break)
      : FWindow(std::move(Window)), FBreak(std::move(Break)) {}

  // An empty last line (after a final break) is no line of the list.
  int Count() const;
  std::string Get(int Index) const;
  // Nothing for a negative or missing line.
  void Put(int Index, const std::string& S);
  // Before an existing line, or after the last line when that is not
  // empty; otherwise nothing.
  void Insert(int Index, const std::string& S);
  // The line and its break; nothing for a negative or missing line.
  void Delete(int Index);

private:
  LRESULT Send(UINT Msg, WPARAM WParam = 0, LPARAM LParam = 0) const;
  void Replace(LRESULT Start, LRESULT End, const std::string& Text) const;

  std::function<HWND()> FWindow;
  std::string FBreak;
};

// Every CR, LF and CR LF of Text as CR LF.
std::string WithCrLfBreaks(std::string_view Text);
