#pragma once
// Text of a Paradox table is stored in the table's code page; the program
// works in UTF-8.

#include <string>
#include <string_view>

class TCodePage {
public:
  explicit TCodePage(int codePage);
  ~TCodePage();
  TCodePage(const TCodePage&) = delete;
  TCodePage& operator=(const TCodePage&) = delete;

  int Number() const { return FNumber; }
  // The stored bytes up to the first zero byte, as UTF-8.
  std::string ToUtf8(const char* data, size_t size) const;
  // False when `text` holds a character the code page cannot store.
  bool FromUtf8(std::string_view text, std::string& result) const;

private:
  std::string Convert(void* converter, std::string_view text, bool& complete) const;

  int FNumber;
  void* FToUtf8;
  void* FFromUtf8;
};
