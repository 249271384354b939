/*
 * Checks a link or document target before it reaches the document-opener service. Blanks are
 * trimmed and control characters refused. http, https and mailto addresses pass unchanged.
 * Anything else is resolved through realpath and passes as an absolute path only when it is a
 * folder, or a regular file that may not be run. ShellOpen and ShellOpenArgument both decide
 * through CheckTarget, and IsLinkAddress uses its address tests, so all three agree on what is
 * opened.
 */
#include "platform/os/shell.h"

#include <cctype>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

#include "platform/core/text.h"
#include "platform/os/child_process.h"
#include "platform/os/os_services.h"

namespace {

struct TTargetCheck {
  TShellOpenResult Verdict;
  // What the opener gets when the verdict is sorStarted.
  std::string Argument;
};

// Bytes of UTF-8 sequences are 0x80 and up, so non-ASCII names pass.
bool HasControlCharacter(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return true;
  return false;
}

bool IsAllowedAddress(const std::string& s) {
  for (const char* prefix : {"http://", "https://", "mailto:"})
    if (AnsiStartsText(prefix, s) && s.size() > std::char_traits<char>::length(prefix)) return true;
  return false;
}

// "scheme:" as in a URL: a letter, then letters, digits, "+", "-" or ".".
bool HasScheme(const std::string& s) {
  size_t colon = s.find(':');
  if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  for (size_t i = 1; i < colon; ++i) {
    char c = s[i];
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  }
  return true;
}

std::string PercentDecoded(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Example: "%61ttach" gives "attach"; a "%" without two hex digits after it, as at the end of
    // "100%", stays as it is.
    bool escape = s[i] == '%' && i + 2 < s.size() && std::isxdigit(uint8_t(s[i + 1])) && std::isxdigit(uint8_t(s[i + 2]));
    out += escape ? char(std::stoi(s.substr(i + 1, 2), nullptr, 16)) : s[i];
    if (escape) i += 2;
  }
  return out;
}

// A mail address with a parameter that attaches files (attach=,
// attachment=, in any case or encoding) is more than a plain link.
bool AttachesFiles(const std::string& s) {
  size_t at = s.find('?');
  if (!AnsiStartsText("mailto:", s) || at == std::string::npos) return false;
  while (at != std::string::npos) {
    // Each parameter runs from after "?" or "&" to the next "&", and only its name (before "="),
    // decoded, is compared; "mailto:a@b?subject=hi&attachment=x" yields "subject", then
    // "attachment", which starts with "attach".
    size_t next = s.find('&', at + 1);
    std::string parameter = s.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1);
    if (AnsiStartsText("attach", PercentDecoded(parameter.substr(0, parameter.find('='))))) return true;
    at = next;
  }
  return false;
}

bool MayBeRun(const std::string& path, const struct stat& info) {
  bool executable = (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
  // The name tested is the resolved one, so a link pointing at a .desktop file is caught.
  return executable || (path.size() >= 8 && SameText(path.substr(path.size() - 8), ".desktop"));
}

// The file the opener will get is checked, links resolved: a link named
// like a document may lead to a launcher.
TTargetCheck CheckDocument(const std::string& path) {
  char absolute[PATH_MAX];
  if (!::realpath(path.c_str(), absolute)) return {HasScheme(path) ? sorRefused : sorNotFound, ""};
  struct stat info {};
  if (::stat(absolute, &info) != 0) return {sorNotFound, ""};
  // Folders pass; of the other kinds only a regular file that may not be run does, so devices,
  // pipes and sockets are refused.
  if (!S_ISDIR(info.st_mode) && (!S_ISREG(info.st_mode) || MayBeRun(absolute, info))) return {sorRefused, ""};
  return {sorStarted, absolute};
}

TTargetCheck CheckTarget(const std::string& target) {
  if (target.empty() || HasControlCharacter(target)) return {sorRefused, ""};
  // Addresses go to the opener as typed, without touching the file system.
  if (IsAllowedAddress(target)) return {sorStarted, target};
  return CheckDocument(target);
}

std::string Opener() {
  const char* opener = std::getenv("ORGCHART_OPENER");
  // An empty variable counts as unset.
  return opener && *opener ? opener : "xdg-open";
}

}  // namespace

TShellOpenResult ShellOpen(const std::string& Target) {
  TTargetCheck check = CheckTarget(Trim(Target));
  // Only a target that passed reaches the service, and it gets the checked argument, not the text
  // the caller gave.
  if (check.Verdict != sorStarted) return check.Verdict;
  return OsServices().DocumentOpener(check.Argument);
}

bool IsLinkAddress(const std::string& Target) {
  std::string target = Trim(Target);
  return !HasControlCharacter(target) && IsAllowedAddress(target) && !AttachesFiles(target);
}

std::string ShellOpenArgument(const std::string& Target) {
  TTargetCheck check = CheckTarget(Trim(Target));
  return check.Verdict == sorStarted ? check.Argument : std::string();
}

TShellOpenResult StartOpener(const std::string& Argument) {
  return TChildProcess::Start({Opener(), Argument}, false) ? sorStarted : sorNoOpener;
}
