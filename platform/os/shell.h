#pragma once
// Opening a link or a document with the user's default program: the opener
// ($ORGCHART_OPENER, else xdg-open) is started with the target as its one
// argument, never through a shell, and is not waited for.
//
// Only what the program's links need is passed on: http, https and mailto
// addresses, and existing documents and folders (given to the opener as an
// absolute path, so that no name is read as an option). Anything else, and
// executables and .desktop launchers, which an opener may run, is refused.
// The verb and show command of the original call are not needed: every
// target is opened.

#include <functional>
#include <string>

enum TShellOpenResult {
  sorStarted,   // the opener was started
  sorRefused,   // not an address or a document that may be opened
  sorNotFound,  // no such document
  sorNoOpener,  // the opener could not be started
};

// Blanks at the ends of Target are ignored.
TShellOpenResult ShellOpen(const std::string& Target);

// Whether ShellOpen takes Target as an http, https or mailto address (blanks
// at the ends ignored): a link, not a document or a program. A mail address
// that attaches files is not a plain link.
bool IsLinkAddress(const std::string& Target);

// What ShellOpen would hand the opener for Target (a document's absolute
// path with its links resolved), or empty when it would refuse it.
std::string ShellOpenArgument(const std::string& Target);

// ShellOpen hands what passed its checks to the document opener, a service
// (os_services.h); StartOpener, which starts the opener program, is its
// default. An opener is given only checked targets: call ShellOpen.
using TDocumentOpener = std::function<TShellOpenResult(const std::string& Argument)>;
TShellOpenResult StartOpener(const std::string& Argument);
