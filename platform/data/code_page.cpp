/*
 * Converts text between a table's code page and UTF-8 with iconv. Each TCodePage opens a converter
 * for each direction when it is built, throwing EDatabaseError when iconv does not know the code
 * page, and closes both when it is destroyed. Both directions go through Convert.
 */
#include "platform/data/code_page.h"

#include <cstring>
#include <iconv.h>

#include "platform/core/exceptions.h"

namespace {

std::string IconvName(int codePage) {
  if (codePage == 0) return "CP1252";  // tables that name no code page are Windows Latin
  // Code page 850 becomes the iconv name "CP850".
  return "CP" + std::to_string(codePage);
}

void* OpenConverter(const std::string& to, const std::string& from) {
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == iconv_t(-1)) throw EDatabaseError("Code page " + (to == "UTF-8" ? from : to) + " is not supported");
  return cd;
}

}  // namespace

TCodePage::TCodePage(int codePage)
    : FNumber(codePage),
      FToUtf8(OpenConverter("UTF-8", IconvName(codePage))),
      FFromUtf8(OpenConverter(IconvName(codePage), "UTF-8")) {}

TCodePage::~TCodePage() {
  iconv_close(iconv_t(FToUtf8));
  iconv_close(iconv_t(FFromUtf8));
}

std::string TCodePage::ToUtf8(const char* data, size_t size) const {
  // Bytes after the first zero byte are dropped. Text made only of ASCII bytes is already UTF-8
  // and skips iconv.
  size = strnlen(data, size);
  bool ascii = true;
  for (size_t i = 0; i < size && ascii; ++i) ascii = (unsigned char)data[i] < 0x80;
  if (ascii) return std::string(data, size);
  bool complete;
  return Convert(FToUtf8, std::string_view(data, size), complete);
}

bool TCodePage::FromUtf8(std::string_view text, std::string& result) const {
  bool complete;
  result = Convert(FFromUtf8, text, complete);
  return complete;
}

// Stops at the first character that cannot be converted.
std::string TCodePage::Convert(void* converter, std::string_view text, bool& complete) const {
  iconv_t cd = iconv_t(converter);
  // Resets the converter's shift state so that nothing left over from an earlier call affects this
  // one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // Leaves room for four output bytes per input byte, the length of the longest UTF-8 sequence.
  std::string out(text.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* dest = out.data();
  size_t outLeft = out.size();
  complete = iconv(cd, &in, &inLeft, &dest, &outLeft) != size_t(-1);
  // After a failure iconv has written output up to the character it could not convert; the string
  // is cut to what was written.
  out.resize(out.size() - outLeft);
  return out;
}
